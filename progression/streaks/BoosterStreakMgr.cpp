#include "progression/streaks/BoosterStreakMgr.h"

#include <iterator>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "progression/WorldTweens.h"
#include "progression/streaks/BoosterStreakSliderItem.h"
#include "progression/streaks/BoosterUnlockPanel.h"
#include "shell/SceneServices.h"
#include "shell/localisation/Localization.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void BoosterStreakMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  HideStreakMenu();
  if (clickBtn) {
    clickBtn->onClick.RemoveListeners(this);
    const engine::Ref<BoosterStreakMgr> self(this);
    clickBtn->onClick.AddListener(
        [self] {
          if (self) self->ShowTutorial();
        },
        this);
  }
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  shell::Localization::languageChanged.Subscribe(
      [this] {
        WriteLockedText();
        WriteTutorialLines();
      },
      this);
  // The bonus panels are not saved: a streak already past them has had them.
  const int streak = GetStreak();
  FirstBonusTaken = Rules().FirstTakenAtStart(streak);
  SecondBonusTaken = Rules().SecondTakenAtStart(streak);
}

void BoosterStreakMgr::OnDestroy() {
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  if (Agent == this) Agent = nullptr;
}

BoosterStreakMgr::~BoosterStreakMgr() {
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  if (Agent == this) Agent = nullptr;
}

int BoosterStreakMgr::GetStreak() const { return shell::Prefs().GetInt(StreakKey, 0); }

void BoosterStreakMgr::SetStreak(int value) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(StreakKey, value < 0 ? 0 : value).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

void BoosterStreakMgr::RegisterWin() {
  const int streak = GetStreak();
  const int after = Rules().AfterWin(streak, match::LevelMgr::Current());
  if (after != streak) SetStreak(after);
}

void BoosterStreakMgr::RegisterLose() {
  const int streak = GetStreak();
  if (Rules().AfterLose(streak, match::LevelMgr::Current()) == streak) return;
  SetStreak(0);
  PlayEmptying();
}

void BoosterStreakMgr::PlayEmptying() {
  for (const auto& icon : {firstBooster, secondBooster}) {
    if (icon) icon->SetAlpha(BoosterStreakRules::DimmedIconAlpha);
  }
  if (!streakMenuRoot) return;
  auto& widget = static_cast<engine::RectTransform&>(streakMenuRoot->transform());
  StopWidgetTweens();
  if (streakFill) engine::DoFillAmount(*streakFill, 0, 0.5f);
  const engine::Ref<engine::GameObject> root = streakMenuRoot;
  engine::DoAnchorPos(widget, RestPosition, 0.5f).SetDelay(0.5f);
  engine::DoScale(widget, 1.0f, 0.5f).SetDelay(0.5f).OnComplete([root] {
    if (root) root->SetActive(false);
  });
}

// Delayed tweens rather than sequences: the widget is refreshed several
// times a frame (the room and the bar both show it), and a sequence killed
// before its first update leaves the engine's tween slots shared.
void BoosterStreakMgr::StopWidgetTweens() {
  if (streakMenuRoot) TweensOf(*this).Kill(&streakMenuRoot->transform());
  if (streakFill) TweensOf(*this).Kill(streakFill.Get());
}

void BoosterStreakMgr::ShowStreakMenu() {
  SetActive(streakMenuRoot, true);
  if (tutorialPanel) {
    TweensOf(*this).Kill(tutorialPanel.Get());
    tutorialPanel->SetLocalScale({0, 0, 0});
  }
  isOpened = false;
  const int streak = GetStreak();
  const BoosterStreakRules::Look look = Rules().LookFor(match::LevelMgr::Current(), streak);
  SetActive(lockedPart, look.locked);
  SetActive(unlockedPart, !look.locked);
  if (lockedText) lockedText->gameObject().SetActive(false);
  if (look.locked) return;

  if (streakMenuRoot) {
    engine::Transform& widget = streakMenuRoot->transform();
    StopWidgetTweens();
    widget.SetLocalScale({1, 1, 1});
    if (look.animateFill) {
      engine::DoScale(widget, 1.4f, 0.5f);
      if (streakFill) engine::DoFillAmount(*streakFill, look.fill, 1.0f).SetDelay(1.0f);
      engine::DoScale(widget, 1.0f, 0.5f).SetDelay(2.0f);
    }
  }
  SetActive(filledImage, look.filledImage);
  if (firstBooster) firstBooster->SetAlpha(look.firstIconAlpha);
  if (secondBooster) secondBooster->SetAlpha(look.secondIconAlpha);

  switch (Rules().BonusToGrant(streak, FirstBonusTaken, SecondBonusTaken)) {
    case BoosterStreakRules::Bonus::First:
      FirstBonusTaken = true;
      GiveFirstBonus();
      break;
    case BoosterStreakRules::Bonus::Second:
      SecondBonusTaken = true;
      GiveSecondBonus();
      break;
    case BoosterStreakRules::Bonus::None:
      break;
  }
  for (std::size_t i = 0; i < BoosterStreakSliderItems.size(); ++i) {
    if (BoosterStreakSliderItems[i])
      BoosterStreakSliderItems[i]->SetActive(static_cast<int>(i) < look.litStars);
  }
}

void BoosterStreakMgr::HideStreakMenu() { SetActive(streakMenuRoot, false); }

void BoosterStreakMgr::GiveFirstBonus() {
  if (BoosterUnlockPanel) BoosterUnlockPanel->Show(GetStreak());
  if (firstBooster) engine::DoFade(*firstBooster, 1, 0.5f).SetDelay(2.0f);
}

void BoosterStreakMgr::GiveSecondBonus() {
  if (BoosterUnlockPanel) BoosterUnlockPanel->Show(GetStreak());
  if (secondBooster) engine::DoFade(*secondBooster, 1, 0.5f).SetDelay(2.0f);
}

void BoosterStreakMgr::ShowTutorial() {
  if (match::LevelMgr::Current() > StartLevel) {
    ShowStreakTutorial();
    return;
  }
  ShowLockedText();
}

void BoosterStreakMgr::WriteTutorialLines() {
  const char* const keys[] = {"Ui.winstreak.extramove", "Ui.winstreak.freeblock"};
  const int wins[] = {firstBonusThreshold, secondBonusThreshold};
  for (std::size_t i = 0; i < tutorialLines.size() && i < std::size(keys); ++i) {
    if (tutorialLines[i])
      tutorialLines[i]->SetText(
          engine::TextFormat::Format(shell::SceneServices::Translate(keys[i]), wins[i]));
  }
}

void BoosterStreakMgr::WriteLockedText() {
  if (lockedText)
    lockedText->SetText(shell::SceneServices::Translate("Tutorial.unlockatlevel") + " " +
                        std::to_string(StartLevel + 1));
}

void BoosterStreakMgr::ShowStreakTutorial() {
  if (!tutorialPanel) return;
  // The language may have changed since the panel was built.
  WriteTutorialLines();
  engine::RectTransform& panel = *tutorialPanel;
  TweensOf(*this).Kill(&panel);
  panel.SetLocalScale(isOpened ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
  engine::DoScale(panel, isOpened ? 0.0f : 1.0f, 0.3f);
  isOpened = !isOpened;
}

void BoosterStreakMgr::ShowLockedText() {
  if (!lockedText) return;
  engine::Label& text = *lockedText;
  auto& rect = static_cast<engine::RectTransform&>(text.transform());
  TweensOf(*this).Kill(&rect);
  TweensOf(*this).Kill(&text);
  text.gameObject().SetActive(true);
  if (lockedPart) rect.SetPosition(lockedPart->transform().position());
  text.SetAlpha(0);
  const engine::Ref<engine::Label> label(&text);
  engine::DoFade(text, 1, 1.0f);
  engine::DoMoveY(rect, rect.position().y + 200, 1.0f).OnComplete([label] {
    if (label) label->gameObject().SetActive(false);
  });
}

void BoosterStreakMgr::Update() {
  if (!streakMenuRoot || !streakMenuRoot->activeInHierarchy()) return;
  const engine::Input& input = engine::Input::Current();
  if (input.GetKeyDown(engine::KeyCode::W)) {
    RegisterWin();
    ShowStreakMenu();
  }
  if (input.GetKeyDown(engine::KeyCode::L)) {
    RegisterLose();
    ShowStreakMenu();
  }
}

}  // namespace progression
