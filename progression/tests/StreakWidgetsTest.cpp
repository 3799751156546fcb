#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/BoosterStreakSliderItem.h"
#include "progression/streaks/BoosterUnlockPanel.h"
#include "progression/streaks/GoldStreakController.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/NavBarEvents.h"
#include "shell/SceneKit.h"
#include "shell/localisation/Localization.h"

namespace progression {
namespace {

class BoosterStreakWidget : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    canvas = &world.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    menu = &shell::SceneKit::Panel(world, "StreakMenu", canvas->transform(), {600, 120});
    streak = &world.CreateObject("BoosterStreakMgr").AddComponent<BoosterStreakMgr>();
    BoosterStreakMgr::BuildStreakMenu(world, *menu, canvas->transform(), *streak);
  }
  void Start(int level, int saved) {
    AtLevel(level);
    streak->SetStreak(saved);
    streak->Init();
  }
  float Scale() const { return menu->transform().localScale().x; }
  float Fill() const { return streak->streakFill->fillAmount(); }
  std::string Stars() const {
    std::string lit;
    for (const auto& star : streak->BoosterStreakSliderItems)
      lit += star->ActiveStar->alpha() == 1.0f ? '*' : '.';
    return lit;
  }
  bool PanelShown() const { return streak->BoosterUnlockPanel->gameObject().activeSelf(); }
  void Press(engine::KeyCode key) {
    engine::Input::Current().PressKey(key);
    Step();
    engine::Input::Current().ReleaseKey(key);
    Step();
  }

  engine::GameObject* canvas = nullptr;
  engine::GameObject* menu = nullptr;
  BoosterStreakMgr* streak = nullptr;
};

TEST_F(BoosterStreakWidget, UpToTheStartLevelItShowsTheLockedLookAndTellsWhenItOpens) {
  Start(20, 3);
  EXPECT_FALSE(menu->activeSelf()) << "hidden until the room shows it";
  streak->ShowStreakMenu();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_TRUE(streak->lockedPart->activeSelf());
  EXPECT_FALSE(streak->unlockedPart->activeSelf());
  streak->clickBtn->onClick.Invoke();
  engine::Label& text = *streak->lockedText;
  EXPECT_TRUE(text.gameObject().activeSelf());
  EXPECT_NE(text.text().find("21"), std::string::npos) << text.text();
  const float startY = text.transform().position().y;
  RunFor(0.5f);
  EXPECT_GT(text.transform().position().y, startY + 50);
  EXPECT_GT(text.alpha(), 0.3f);
  RunFor(0.6f);
  EXPECT_FALSE(text.gameObject().activeSelf());
}

TEST_F(BoosterStreakWidget, AboveItTheBarPulsesAndFillsToTheStreak) {
  Start(25, 3);
  streak->ShowStreakMenu();
  EXPECT_TRUE(streak->unlockedPart->activeSelf());
  EXPECT_EQ(Stars(), "***.......");
  RunFor(0.5f);
  EXPECT_NEAR(Scale(), 1.4f, 0.01f);
  EXPECT_FLOAT_EQ(Fill(), 0.0f) << "the bar waits a second";
  RunFor(1.0f);
  EXPECT_GT(Fill(), 0.05f);
  EXPECT_LT(Fill(), 0.3f);
  RunFor(0.55f);
  EXPECT_NEAR(Fill(), 0.3f, 1e-4f);
  EXPECT_GT(Scale(), 1.3f) << "it shrinks back once filled";
  RunFor(0.2f);
  EXPECT_GT(Scale(), 1.05f);
  EXPECT_LT(Scale(), 1.35f);
  RunFor(0.3f);
  EXPECT_NEAR(Scale(), 1.0f, 0.01f);
  EXPECT_FALSE(streak->filledImage->activeSelf());
  EXPECT_FLOAT_EQ(streak->firstBooster->alpha(), 0.05f);
  EXPECT_FLOAT_EQ(streak->secondBooster->alpha(), 0.05f);
  EXPECT_FALSE(PanelShown());
}

TEST_F(BoosterStreakWidget, PastTenTheBarIsFullAndBothBonusesLit) {
  Start(40, 12);
  streak->ShowStreakMenu();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "not animated";
  EXPECT_TRUE(streak->filledImage->activeSelf());
  EXPECT_FLOAT_EQ(streak->firstBooster->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(streak->secondBooster->alpha(), 1.0f);
  EXPECT_EQ(Stars(), "**********");
  EXPECT_FALSE(PanelShown()) << "both bonuses were had before this run";
}

TEST_F(BoosterStreakWidget, ReachingFiveAnnouncesTheFreeMoveOnceARun) {
  Start(30, 4);
  streak->RegisterWin();
  ASSERT_EQ(streak->GetStreak(), 5);
  streak->ShowStreakMenu();
  ASSERT_TRUE(PanelShown());
  EXPECT_TRUE(streak->BoosterUnlockPanel->moveBooster->activeSelf());
  EXPECT_FALSE(streak->BoosterUnlockPanel->blockBooster->activeSelf());
  EXPECT_FLOAT_EQ(streak->BoosterUnlockPanel->panelRoot->alpha(), 0.0f);
  RunFor(1.6f);
  EXPECT_FLOAT_EQ(streak->BoosterUnlockPanel->panelRoot->alpha(), 1.0f);
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(streak->firstBooster->alpha(), 1.0f) << "lit 2.5 s after the panel opened";
  RunFor(3.5f);
  EXPECT_FALSE(PanelShown());

  streak->ShowStreakMenu();  // the room shown again at the same streak
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(streak->FirstBonusTaken);
}

TEST_F(BoosterStreakWidget, ReachingTenAnnouncesTheFreeBlock) {
  Start(30, 10);
  EXPECT_TRUE(streak->FirstBonusTaken);
  EXPECT_FALSE(streak->SecondBonusTaken);
  streak->ShowStreakMenu();
  ASSERT_TRUE(PanelShown());
  EXPECT_FALSE(streak->BoosterUnlockPanel->moveBooster->activeSelf());
  EXPECT_TRUE(streak->BoosterUnlockPanel->blockBooster->activeSelf());
  RunFor(3.0f);
  EXPECT_FLOAT_EQ(streak->secondBooster->alpha(), 1.0f);
}

TEST_F(BoosterStreakWidget, ALossThatEmptiesTheStreakDrainsTheBarAndHidesTheWidget) {
  Start(30, 6);
  streak->ShowStreakMenu();
  RunFor(3.0f);
  ASSERT_NEAR(Fill(), 0.6f, 1e-4f);
  streak->RegisterLose();
  EXPECT_EQ(streak->GetStreak(), 0);
  EXPECT_FLOAT_EQ(streak->firstBooster->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(streak->secondBooster->alpha(), 0.25f);
  RunFor(0.55f);
  EXPECT_NEAR(Fill(), 0.0f, 1e-4f);
  EXPECT_TRUE(menu->activeSelf());
  RunFor(0.55f);
  EXPECT_FALSE(menu->activeSelf());
  const auto position = static_cast<engine::RectTransform&>(menu->transform()).anchoredPosition();
  EXPECT_FLOAT_EQ(position.x, BoosterStreakMgr::RestPosition.x);
  EXPECT_FLOAT_EQ(position.y, BoosterStreakMgr::RestPosition.y);
}

TEST_F(BoosterStreakWidget, ALossBelowTheFirstBonusKeepsEverything) {
  Start(30, 4);
  streak->ShowStreakMenu();
  RunFor(3.0f);
  streak->RegisterLose();
  EXPECT_EQ(streak->GetStreak(), 4);
  RunFor(1.5f);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_NEAR(Fill(), 0.4f, 1e-4f);
}

TEST_F(BoosterStreakWidget, ItsClickOpensAndClosesTheExplanation) {
  Start(21, 2);
  streak->ShowStreakMenu();
  engine::Transform& panel = *streak->tutorialPanel;
  EXPECT_FLOAT_EQ(panel.localScale().x, 0.0f);
  streak->clickBtn->onClick.Invoke();
  RunFor(0.35f);
  EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
  streak->clickBtn->onClick.Invoke();
  RunFor(0.35f);
  EXPECT_FLOAT_EQ(panel.localScale().x, 0.0f);
  streak->clickBtn->onClick.Invoke();
  RunFor(0.1f);
  streak->ShowStreakMenu();  // showing the widget closes it at once
  EXPECT_FLOAT_EQ(panel.localScale().x, 0.0f);
  EXPECT_FALSE(streak->isOpened);
}

// The explanation's counts sit inside each language's own sentence.
TEST_F(BoosterStreakWidget, TheExplanationSpeaksThePlayersLanguageWithItsCounts) {
  const struct {
    const char* language;
    const char* move;
    const char* block;
  } cases[] = {
      {"EN", "5 wins in a row: a free extra move each match", "10 wins in a row: a free block"},
      {"RU", "Побед подряд: 5 — бесплатный дополнительный ход в каждом матче",
       "Побед подряд: 10 — бесплатная блокировка"},
      {"DE", "5 Siege in Folge: ein freier Extrazug in jedem Spiel",
       "10 Siege in Folge: eine freie Blockade"},
      {"ZH-CN", "连胜5场：每局免费多走一步", "连胜10场：免费封锁一次"},
  };
  Start(21, 2);
  streak->ShowStreakMenu();
  for (const auto& c : cases) {
    shell::Localization::SetLanguage(c.language);
    streak->clickBtn->onClick.Invoke();
    RunFor(0.35f);
    ASSERT_EQ(streak->tutorialLines.size(), 2u);
    EXPECT_EQ(streak->tutorialLines[0]->text(), c.move) << c.language;
    EXPECT_EQ(streak->tutorialLines[1]->text(), c.block) << c.language;
    streak->clickBtn->onClick.Invoke();
    RunFor(0.35f);
  }
  shell::Localization::SetLanguage("EN");
}

TEST_F(BoosterStreakWidget, DevelopmentKeysRegisterAWinOrALossWhileTheWidgetShows) {
  Start(30, 5);
  Press(engine::KeyCode::W);
  EXPECT_EQ(streak->GetStreak(), 5) << "the widget is hidden";
  streak->ShowStreakMenu();
  Press(engine::KeyCode::W);
  Press(engine::KeyCode::W);
  EXPECT_EQ(streak->GetStreak(), 7);
  EXPECT_EQ(Stars(), "*******...");
  Press(engine::KeyCode::L);
  EXPECT_EQ(streak->GetStreak(), 0);
  EXPECT_EQ(Stars(), "..........");
}

class GoldStreakWidget : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    canvas = &world.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    gold = &Make<GoldStreakMgr>("GoldStreakMgr");
    widget = &GoldStreakController::Build(world, canvas->transform());
    blocked = shell::NavBarEvents::BlockInput.Subscribe(
        [this](const std::string& name) { blocks.push_back("+" + name); });
    unblocked = shell::NavBarEvents::UnblockInput.Subscribe(
        [this](const std::string& name) { blocks.push_back("-" + name); });
  }
  void TearDown() override {
    shell::NavBarEvents::BlockInput.Unsubscribe(blocked);
    shell::NavBarEvents::UnblockInput.Unsubscribe(unblocked);
    ProgressionFixture::TearDown();
  }
  void Show(int level, int streak) {
    AtLevel(level);
    gold->SetStreak(streak);
    widget->gameObject().SetActive(false);
    widget->gameObject().SetActive(true);
  }
  std::string Icons() const {
    std::string shown;
    for (const auto& icon : widget->GoldStreaks) shown += icon->gameObject().activeSelf() ? 'o' : '.';
    return shown;
  }
  bool TutorialShown() const { return widget->TutorialWindow->gameObject().activeSelf(); }

  engine::GameObject* canvas = nullptr;
  GoldStreakMgr* gold = nullptr;
  GoldStreakController* widget = nullptr;
  std::vector<std::string> blocks;
  engine::EventToken blocked{};
  engine::EventToken unblocked{};
};

TEST_F(GoldStreakWidget, NothingShowsBelowLevelTen) {
  Show(9, 2);
  EXPECT_EQ(Icons(), "...");
  EXPECT_FALSE(TutorialShown());
}

TEST_F(GoldStreakWidget, TheLastIconsRiseOneAfterAnother) {
  widget->PassTutorial();
  Show(14, 2);
  EXPECT_EQ(Icons(), ".oo");
  auto& first = static_cast<engine::RectTransform&>(*widget->GoldStreaks[1]);
  auto& second = static_cast<engine::RectTransform&>(*widget->GoldStreaks[2]);
  EXPECT_FLOAT_EQ(second.localScale().x, 1.1f);
  RunFor(0.3f);
  EXPECT_GT(first.anchoredPosition().y, GoldStreakController::IconStartY);
  EXPECT_FLOAT_EQ(second.anchoredPosition().y, GoldStreakController::IconStartY) << "the second waits 0.5 s";
  RunFor(0.3f);
  EXPECT_NEAR(first.anchoredPosition().y, GoldStreakController::IconEndY, 1e-3f);
  RunFor(0.5f);
  EXPECT_NEAR(second.anchoredPosition().y, GoldStreakController::IconEndY, 1e-3f);
  Show(14, 3);
  EXPECT_EQ(Icons(), "ooo");
  Show(14, 0);
  EXPECT_EQ(Icons(), "...");
}

TEST_F(GoldStreakWidget, TheExplanationShowsOnceAtLevelTenAndHoldsTheBar) {
  Show(10, 1);
  ASSERT_TRUE(TutorialShown());
  EXPECT_EQ(Icons(), "...");
  EXPECT_EQ(blocks, std::vector<std::string>{"+GoldStreak"});
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(widget->TutorialWindow->alpha(), 1.0f);
  widget->closeTutorialBtn->onClick.Invoke();
  EXPECT_EQ(blocks, (std::vector<std::string>{"+GoldStreak", "-GoldStreak"}));
  EXPECT_FALSE(widget->NeedShowTutorial());
  RunFor(0.6f);
  EXPECT_FALSE(TutorialShown());
  EXPECT_EQ(Icons(), "..o");

  Show(10, 2);
  EXPECT_FALSE(TutorialShown());
  EXPECT_EQ(Icons(), ".oo");
}

TEST_F(GoldStreakWidget, TheExplanationWaitsForAStreakAndIsNotShownPastLevelTen) {
  Show(10, 0);
  EXPECT_FALSE(TutorialShown());
  Show(11, 1);
  EXPECT_FALSE(TutorialShown());
  EXPECT_EQ(Icons(), "..o");
  EXPECT_TRUE(widget->NeedShowTutorial());
}

}  // namespace
}  // namespace progression
