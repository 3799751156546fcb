#include "progression/pregame/PreGameBoosterMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/pregame/PreGameBoosterButton.h"
#include "shell/SceneKit.h"
#include "shell/style/UiStyle.h"

namespace progression {

void PreGameBoosterMgr::Init() {
  if (Agent && Agent.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Agent = this;
  for (auto& button : preGameBoosterButtons) {
    if (button) button->Init();
  }
  if (closeBtn) {
    closeBtn->onClick.RemoveListeners(this);
    const engine::Ref<PreGameBoosterMgr> self(this);
    closeBtn->onClick.AddListener(
        [self] {
          if (self) self->Hide();
        },
        this);
  }
  selection = {};
}

void PreGameBoosterMgr::OnDestroy() {
  if (Agent.Get() == this) Agent = {};
}

void PreGameBoosterMgr::Show(OnClose onClose) {
  // What an earlier showing handed over is spent; this one starts afresh.
  selection = {};
  for (auto& button : preGameBoosterButtons) {
    if (button) button->Clear();
  }
  isVisible = true;
  gameObject().SetActive(true);
  onSelectBoosters = std::move(onClose);
}

void PreGameBoosterMgr::Hide() {
  gameObject().SetActive(false);
  isVisible = false;
  if (onSelectBoosters) onSelectBoosters(selection.selected);
}

void PreGameBoosterMgr::ApplyPregameBooster(PreGameBoosterType type) { selection.Apply(type); }

PreGameBoosterMgr& PreGameBoosterMgr::Build(engine::World& world, engine::Transform& canvas) {
  using shell::SceneKit;
  engine::GameObject& screen = SceneKit::Hidden(SceneKit::Panel(world, "PreGameBoosters", canvas));
  screen.AddComponent<engine::Image>().SetColor({0.10f, 0.14f, 0.30f, 0.92f});
  auto& mgr = screen.AddComponent<PreGameBoosterMgr>();
  SceneKit::TranslatedText(world, "Title", screen.transform(), "Ui.boosters.title", {0, 500});
  const struct {
    const char* name;
    PreGameBoosterType type;
    const char* title;
    int price;
    float x;
  } boosters[] = {{"X2ScoreBooster", PreGameBoosterType::X2Score, "Ui.boosters.x2", 100, -350},
                  {"LongRopeBooster", PreGameBoosterType::LongRope, "Ui.boosters.rope", 150, 0},
                  {"NewBoosterBooster", PreGameBoosterType::NewBooster, "Ui.boosters.new", 200, 350}};
  for (const auto& b : boosters) {
    engine::Button& button = shell::Styled(
        SceneKit::TranslatedButton(world, b.name, screen.transform(), b.title, {b.x, 100}, {300, 300}),
        shell::UiStyle::Buy);
    auto& booster = button.gameObject().AddComponent<PreGameBoosterButton>();
    booster.PreGameBoosterType = b.type;
    booster.button = &button;
    booster.BoosterPrice = b.price;
    engine::GameObject& badge = SceneKit::Panel(world, "CoinPrice", button.transform(), {200, 70});
    static_cast<engine::RectTransform&>(badge.transform()).SetAnchoredPosition({0, -190});
    booster.price = &badge;
    booster.BoosterPriceTxt = &SceneKit::Text(world, "Price", badge.transform(), "");
    engine::Image& tick = SceneKit::Picture(world, "CheckMark", button.transform(), {90, 90});
    tick.SetSprite("check");
    booster.checkPoint = &SceneKit::Hidden(tick.gameObject());
    mgr.preGameBoosterButtons.emplace_back(&booster);
  }
  mgr.closeBtn =
      &shell::Styled(SceneKit::Button(world, "CloseButton", screen.transform(), "X", {500, 700}, {140, 140}),
                     shell::UiStyle::Close);
  return mgr;
}

}  // namespace progression
