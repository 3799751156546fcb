#include "progression/newitems/NewItemsFillerBarTutorial.h"

#include <utility>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/WorldTweens.h"
#include "shell/SceneKit.h"
#include "shell/style/UiStyle.h"

namespace progression {
namespace {

engine::RectTransform& Rect(engine::GameObject& object) {
  return static_cast<engine::RectTransform&>(object.transform());
}

}  // namespace

NewItemsFillerBarTutorial& NewItemsFillerBarTutorial::Build(engine::World& world, engine::Transform& parent) {
  using shell::SceneKit;
  engine::GameObject& object = SceneKit::Panel(world, "NewItemsTutorial", parent);
  auto& tutorial = object.AddComponent<NewItemsFillerBarTutorial>();
  // The bar sits under the match's screens; its explanation shades them all.
  auto& own = object.AddComponent<engine::Canvas>();
  own.overrideSorting = true;
  own.sortingOrder = SortingOrder;
  object.AddComponent<engine::Image>().SetColor(engine::Color::FromBytes(20, 16, 50, 200));
  tutorial.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
  engine::GameObject& panel = SceneKit::Panel(world, "Panel", object.transform(), {900, 1100});
  panel.AddComponent<engine::Image>().SetColor(engine::Color::FromBytes(40, 30, 90, 235));
  tutorial.panelRectTransform = &Rect(panel);
  SceneKit::TranslatedText(world, "Title", panel.transform(), "Ui.newitems", {0, 420});
  SceneKit::TranslatedText(world, "Text", panel.transform(), "Ui.newitems.text", {0, 300});
  // Over the panel: it flies in from the bar, which sits outside it.
  engine::GameObject& item = SceneKit::Panel(world, "UnlockedItem", object.transform(), {110, 110});
  tutorial.unlockeditem = &Rect(item);
  engine::Image& diamond = SceneKit::Picture(world, "Diamond", item.transform(), {90, 90});
  diamond.SetSprite("diamond");
  // Pictures only: at scale 0 a graphic would take the pointer anywhere.
  diamond.raycastTarget = false;
  tutorial.diamond = &diamond.gameObject();
  engine::Image& ring = SceneKit::Picture(world, "Ring", item.transform(), {90, 90});
  ring.SetSprite("ring");
  ring.raycastTarget = false;
  tutorial.ring = &ring.gameObject();
  tutorial.closeBtn = &shell::Styled(
      SceneKit::TranslatedButton(world, "CloseButton", panel.transform(), "Ui.gotit", {0, -420}),
      shell::UiStyle::Go);
  object.SetActive(false);
  return tutorial;
}

void NewItemsFillerBarTutorial::Show(std::function<void()> onHide) {
  gameObject().SetActive(true);
  ResetPose();
  if (closeBtn) {
    // Shown again before it was closed: one close still runs onHide once.
    closeBtn->onClick.RemoveAllListeners();
    const engine::Ref<NewItemsFillerBarTutorial> self(this);
    closeBtn->onClick.AddListener([self, onHide = std::move(onHide)] {
      if (self) self->Hide();
      if (onHide) onHide();
    });
  }
  if (_routine.running()) StopRoutine(_routine);
  _routine = StartRoutine(Play());
}

void NewItemsFillerBarTutorial::Hide() {
  if (closeBtn) closeBtn->onClick.RemoveAllListeners();
  StopAnimations();
  gameObject().SetActive(false);
}

void NewItemsFillerBarTutorial::ResetPose() {
  StopAnimations();
  if (canvasGroup) canvasGroup->SetAlpha(0);
  const engine::Vector3 zero{0, 0, 0};
  if (panelRectTransform) panelRectTransform->SetLocalScale(zero);
  if (closeBtn) {
    closeBtn->transform().SetLocalScale(zero);
    // Shrunk to nothing it would take a tap anywhere; it opens as it grows.
    closeBtn->SetInteractable(false);
  }
  if (ring) ring->transform().SetLocalScale(zero);
  // A second showing starts from the diamond again, unturned.
  if (diamond) diamond->transform().SetLocalScale({1, 1, 1});
  if (unlockeditem) {
    unlockeditem->SetLocalScale(zero);
    unlockeditem->SetLocalEulerAngles(zero);
    unlockeditem->SetAnchoredPosition(ItemStart);
  }
}

void NewItemsFillerBarTutorial::StopAnimations() {
  engine::TweenManager& tweens = TweensOf(*this);
  if (canvasGroup) tweens.Kill(canvasGroup.Get());
  if (panelRectTransform) tweens.Kill(panelRectTransform.Get());
  if (unlockeditem) tweens.Kill(unlockeditem.Get());
  if (closeBtn) tweens.Kill(&closeBtn->transform());
  if (diamond) tweens.Kill(&diamond->transform());
  if (ring) tweens.Kill(&ring->transform());
}

engine::Routine NewItemsFillerBarTutorial::Play() {
  if (canvasGroup) engine::DoFade(*canvasGroup, 1, 0.3f);
  co_await engine::Wait(1.0f);
  if (panelRectTransform) engine::DoScale(*panelRectTransform, 1.0f, 0.3f);
  co_await engine::Wait(0.3f);
  if (unlockeditem) {
    engine::DoAnchorPos(*unlockeditem, ItemEnd, 0.5f);
    engine::DoScale(*unlockeditem, ItemScale, 0.5f);
  }
  co_await engine::Wait(0.5f);
  if (unlockeditem) engine::DoLocalRotate(*unlockeditem, {0, 180, 0}, 0.5f, engine::RotateMode::LocalAxisAdd);
  if (diamond) engine::DoScale(diamond->transform(), 0.0f, 0.5f);
  if (ring) engine::DoScale(ring->transform(), 1.0f, 0.5f);
  co_await engine::Wait(1.0f);
  if (!closeBtn) co_return;
  closeBtn->SetInteractable(true);
  engine::DoScale(closeBtn->transform(), 1.0f, 0.3f);
}

void NewItemsFillerBarTutorial::RemapReferences(const engine::CloneMap& map) {
  map.Remap(closeBtn);
  map.Remap(canvasGroup);
  map.Remap(panelRectTransform);
  map.Remap(unlockeditem);
  map.Remap(diamond);
  map.Remap(ring);
}

}  // namespace progression
