#include "progression/streaks/BoosterUnlockPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/WorldTweens.h"
#include "shell/SceneKit.h"

namespace progression {
namespace {

engine::GameObject& BoosterIcon(engine::World& world, const char* name, engine::Transform& parent,
                                const char* sprite, engine::Color color, const char* captionKey) {
  engine::Image& icon = shell::SceneKit::Picture(world, name, parent, {260, 260});
  icon.SetSprite(sprite);
  icon.SetColor(color);
  shell::SceneKit::TranslatedText(world, "Caption", icon.transform(), captionKey, {0, -190});
  return icon.gameObject();
}

}  // namespace

BoosterUnlockPanel& BoosterUnlockPanel::Build(engine::World& world, engine::Transform& canvas) {
  using shell::SceneKit;
  engine::GameObject& object = SceneKit::Panel(world, "BoosterUnlockPanel", canvas);
  auto& panel = object.AddComponent<BoosterUnlockPanel>();
  object.AddComponent<engine::Image>().SetColor(engine::Color::FromBytes(20, 16, 50, 200));
  panel.panelRoot = &object.AddComponent<engine::CanvasGroup>();
  // An announcement: the room under it stays playable.
  panel.panelRoot->blocksRaycasts = false;
  SceneKit::TranslatedText(world, "Title", object.transform(), "Ui.winstreakbonus", {0, 300});
  engine::GameObject& root = SceneKit::Panel(world, "BoosterRoot", object.transform(), {300, 300});
  panel.boosterRoot = static_cast<engine::RectTransform*>(&root.transform());
  panel.moveBooster = &BoosterIcon(world, "MoveBooster", root.transform(), "play",
                                   engine::Color::FromBytes(92, 179, 255), "Booster.freemove");
  panel.blockBooster = &BoosterIcon(world, "BlockBooster", root.transform(), "lock",
                                    engine::Color::FromBytes(255, 107, 107), "Booster.freeblock");
  panel.blockBooster->SetActive(false);
  object.SetActive(false);
  return panel;
}

void BoosterUnlockPanel::Show(int streak) {
  gameObject().SetActive(true);
  if (streak == MoveStreak || streak == BlockStreak) {
    if (moveBooster) moveBooster->SetActive(streak == MoveStreak);
    if (blockBooster) blockBooster->SetActive(streak == BlockStreak);
  }
  if (!boosterRoot || !panelRoot) return;
  engine::RectTransform& root = *boosterRoot;
  // Delayed tweens, not a sequence: a sequence killed before its first
  // update leaves the engine's tween slots shared.
  TweensOf(*this).Kill(&root);
  TweensOf(*this).Kill(panelRoot.Get());
  root.SetAnchoredPosition({0, -90});
  root.SetLocalScale({1, 1, 1});
  panelRoot->SetAlpha(0);
  engine::DoFade(*panelRoot, 1, 0.5f).SetDelay(1.0f);
  engine::DoAnchorPos(root, {400, -800}, 0.5f).SetDelay(4.5f);
  const engine::Ref<BoosterUnlockPanel> self(this);
  engine::DoScale(root, 0.5f, 0.5f).SetDelay(4.5f).OnComplete([self] {
    if (self) self->Hide();
  });
}

void BoosterUnlockPanel::Hide() {
  if (!panelRoot) {
    gameObject().SetActive(false);
    return;
  }
  const engine::Ref<BoosterUnlockPanel> self(this);
  engine::DoFade(*panelRoot, 0, 0.5f).OnComplete([self] {
    if (self) self->gameObject().SetActive(false);
  });
}

}  // namespace progression
