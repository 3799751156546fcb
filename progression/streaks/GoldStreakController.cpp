#include "progression/streaks/GoldStreakController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "progression/WorldTweens.h"
#include "progression/rules/GoldStreakRules.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "shell/NavBarEvents.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"
#include "shell/style/UiStyle.h"

namespace progression {
namespace {

constexpr engine::Color Gold = engine::Color::FromBytes(255, 196, 37);

int Streak() { return GoldStreakMgr::Agent ? GoldStreakMgr::Agent->GetStreak() : 0; }

}  // namespace

GoldStreakController& GoldStreakController::Build(engine::World& world, engine::Transform& parent) {
  using shell::SceneKit;
  engine::GameObject& root = SceneKit::Panel(world, "GoldStreak", parent, {360, 160});
  static_cast<engine::RectTransform&>(root.transform()).SetAnchoredPosition({380, 420});
  auto& controller = root.AddComponent<GoldStreakController>();
  for (int i = 0; i < GoldStreakRules::MaxStreak; ++i) {
    engine::Image& icon =
        SceneKit::Picture(world, "GoldIcon" + std::to_string(i + 1), root.transform(), {90, 90});
    icon.SetSprite("crown");
    icon.SetColor(Gold);
    auto& rect = static_cast<engine::RectTransform&>(icon.transform());
    rect.SetAnchoredPosition({static_cast<float>(i - 1) * 110.0f, IconStartY});
    icon.gameObject().SetActive(false);
    controller.GoldStreaks.emplace_back(&rect);
  }
  engine::GameObject& window = SceneKit::Panel(world, "GoldStreakTutorial", parent, {900, 600});
  window.AddComponent<engine::Image>().SetColor(engine::Color::FromBytes(40, 30, 90, 235));
  controller.TutorialWindow = &window.AddComponent<engine::CanvasGroup>();
  SceneKit::TranslatedText(world, "Title", window.transform(), "Ui.goldstreak.title", {0, 200});
  SceneKit::TranslatedText(world, "Text", window.transform(), "Ui.goldstreak.text", {0, 40});
  controller.closeTutorialBtn =
      &shell::Styled(SceneKit::TranslatedButton(world, "CloseButton", window.transform(), "Ui.ok", {0, -200}),
                     shell::UiStyle::Go);
  window.SetActive(false);
  return controller;
}

void GoldStreakController::OnEnable() {
  const int streak = Streak();
  if (TutorialWindow) TutorialWindow->gameObject().SetActive(false);
  HideIcons();
  switch (GoldStreakRules::Look(match::LevelMgr::Current(), streak, !NeedShowTutorial())) {
    case GoldStreakRules::WidgetLook::Nothing:
      return;
    case GoldStreakRules::WidgetLook::Tutorial:
      ShowTutorialWindow();
      return;
    case GoldStreakRules::WidgetLook::Icons:
      ShowGoldStreak(streak);
      return;
  }
}

void GoldStreakController::HideIcons() {
  for (auto& icon : GoldStreaks) {
    if (icon) icon->gameObject().SetActive(false);
  }
}

void GoldStreakController::ShowGoldStreak(int goldStreak) {
  for (const auto& step : GoldStreakRules::Icons(goldStreak)) {
    if (static_cast<std::size_t>(step.index) >= GoldStreaks.size() ||
        !GoldStreaks[static_cast<std::size_t>(step.index)])
      continue;
    engine::RectTransform& icon = *GoldStreaks[static_cast<std::size_t>(step.index)];
    TweensOf(*this).Kill(&icon);
    icon.gameObject().SetActive(true);
    icon.SetLocalScale({step.scale, step.scale, step.scale});
    icon.SetAnchoredPosition({icon.anchoredPosition().x, IconStartY});
    engine::DoAnchorPosY(icon, IconEndY, 0.5f).SetDelay(step.delay).SetEase(engine::Ease::OutBack);
  }
}

void GoldStreakController::ShowTutorialWindow() {
  if (!TutorialWindow) return;
  shell::NavBarEvents::BlockInput.Raise(gameObject().name());
  engine::CanvasGroup& window = *TutorialWindow;
  window.gameObject().SetActive(true);
  window.SetAlpha(0);
  engine::DoFade(window, 1, 0.5f);
  if (closeTutorialBtn) {
    closeTutorialBtn->gameObject().SetActive(true);
    closeTutorialBtn->onClick.RemoveListeners(this);
    const engine::Ref<GoldStreakController> self(this);
    closeTutorialBtn->onClick.AddListener(
        [self] {
          if (self) self->HideTutorialWindow();
        },
        this);
  }
}

void GoldStreakController::HideTutorialWindow() {
  shell::NavBarEvents::UnblockInput.Raise(gameObject().name());
  PassTutorial();
  if (closeTutorialBtn) closeTutorialBtn->gameObject().SetActive(false);
  if (!TutorialWindow) return;
  const engine::Ref<GoldStreakController> self(this);
  engine::DoFade(*TutorialWindow, 0, 0.5f).OnComplete([self] {
    if (!self) return;
    self->ShowGoldStreak(Streak());
    if (self->TutorialWindow) self->TutorialWindow->gameObject().SetActive(false);
  });
}

bool GoldStreakController::NeedShowTutorial() const { return shell::Prefs().GetInt(ShowTutorialKey, 0) == 0; }

void GoldStreakController::PassTutorial() {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(ShowTutorialKey, 1).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

}  // namespace progression
