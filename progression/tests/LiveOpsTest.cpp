#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "platform/PublisherSdk.h"
#include "progression/liveops/MultiplierIcon.h"
#include "progression/liveops/RaceRewardGroup.h"
#include "progression/liveops/RaceRewardsScreeen.h"
#include "progression/liveops/RaceSystem.h"
#include "progression/liveops/RaceSystemProgressElement.h"
#include "progression/liveops/RaceSystemUI.h"
#include "progression/liveops/StreakSystem.h"
#include "progression/liveops/StreakSystemUI.h"
#include "progression/liveops/TessivarGameplay.h"
#include "progression/liveops/TessivarGameplayTrigger.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/NavBarEvents.h"
#include "shell/localisation/Localization.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression::Tessivar {
namespace {

constexpr std::int64_t Hour = engine::TimeSpan::TicksPerHour;

// The live-ops kit as the scene builds it (race of 5 to 100, pull 10, the shipped
// rewards), over a wallet, under a wall clock that moves only when told.
class LiveOps : public progression::testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::WallClock::Set(clock);
    wallet = &world.CreateObject("ResourcesMgr").AddComponent<shell::ResourcesMgr>();
    wallet->Init();
    EXPECT_TRUE(wallet->Set(shell::ResourceType::Coins, 0).ok());
    engine::GameObject& canvasObject = world.CreateUIObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvas = &canvasObject.transform();
    shell::NavBarEvents::BlockInput.Subscribe([this](const std::string& name) { blocks.push_back(name); },
                                              this);
    shell::NavBarEvents::UnblockInput.Subscribe([this](const std::string& name) { std::erase(blocks, name); },
                                                this);
    Start();
  }
  void TearDown() override {
    shell::NavBarEvents::BlockInput.UnsubscribeOwner(this);
    shell::NavBarEvents::UnblockInput.UnsubscribeOwner(this);
    engine::WallClock::Set(nullptr);
    ProgressionFixture::TearDown();
  }
  // A start of the game over the saved values.
  void Start() {
    if (hub) {
      engine::Destroy(hub->gameObject());
      engine::Destroy(Screen().gameObject());
      Step();
    }
    hub = &TessivarGameplay::Build(world, nullptr, *canvas);
    hub->Init();
  }
  RaceSystem& Race() const { return *hub->_raceSystem; }
  RaceSystemUI& Screen() const { return *hub->_raceSystem->_raceSystemUI; }
  void BeginRace() {
    TessivarGameplay::onDisplayRace.Raise();
    Step();
    Screen()._buttonStartRace->onClick.Invoke();
    RunFor(8);  // the rows join
  }
  void SetScore(std::size_t position, int points) { Race().MutableParticipants()[position].score = points; }
  const RaceParticipant& At(std::size_t position) const { return Race().Participants()[position]; }

  std::shared_ptr<engine::ManualWallClock> clock =
      std::make_shared<engine::ManualWallClock>(engine::DateTime(2025, 3, 1, 9).Ticks());
  shell::ResourcesMgr* wallet = nullptr;
  engine::Transform* canvas = nullptr;
  TessivarGameplay* hub = nullptr;
  std::vector<std::string> blocks;
};

TEST_F(LiveOps, InARaceWinsRaiseTheMultiplierAfterTheRaceTakesItsStep) {
  BeginRace();
  std::vector<float> multipliers;
  std::vector<int> steps;
  for (int win = 0; win < 9; ++win) {
    const int before = At(0).score;
    TessivarGameplay::onWin.Raise();
    steps.push_back(At(0).score - before);
    multipliers.push_back(StreakSystem::streak);
    SetScore(0, 0);  // keep the race going
    for (std::size_t i = 1; i < 5; ++i) SetScore(i, 0);
  }
  EXPECT_EQ(multipliers, (std::vector<float>{1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5}));
  EXPECT_EQ(steps, (std::vector<int>{7, 7, 8, 8, 9, 9, 10, 10, 11}));
  EXPECT_FLOAT_EQ(shell::Prefs().GetFloat(StreakSystem::StreakKey, 0), 5);
  // A loss puts it back to 1 and the slider runs back to 0.
  TessivarGameplay::onLose.Raise();
  EXPECT_EQ(StreakSystem::streak, 1);
  RunFor(1);
  StreakSystemUI& slider = *hub->_streakSystem->streakSystemUI;
  EXPECT_FLOAT_EQ(slider._streakSlider->value(), 0);
  EXPECT_TRUE(slider.multiplierIcons[0]->isActive);
  EXPECT_FALSE(slider.multiplierIcons[1]->isActive);
}

TEST_F(LiveOps, OutsideARaceTheMultiplierStaysOneWithoutAChange) {
  int changes = 0;
  StreakSystem::onStreakChanged.Subscribe([&](float) { ++changes; }, this);
  TessivarGameplay::onWin.Raise();
  TessivarGameplay::onWin.Raise();
  EXPECT_EQ(StreakSystem::streak, 1);
  EXPECT_EQ(changes, 0);
  StreakSystem::onStreakChanged.UnsubscribeOwner(this);
}

TEST_F(LiveOps, TheSliderShowsThreeForAHalfwayMultiplier) {
  BeginRace();
  for (int i = 0; i < 4; ++i) TessivarGameplay::onWin.Raise();
  EXPECT_EQ(StreakSystem::streak, 3);
  RunFor(1);
  StreakSystemUI& slider = *hub->_streakSystem->streakSystemUI;
  EXPECT_FLOAT_EQ(slider._streakSlider->value(), 0.5f);
  const bool lit[] = {true, true, true, false, false};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(slider.multiplierIcons[i]->isActive, lit[i]) << i;
  EXPECT_EQ(StreakSystem::lastDisplayedStreak, 3);
}

TEST_F(LiveOps, AStartedRaceBuildsItsRowsOneByOneAndSavesTheEntrants) {
  TessivarGameplay::onDisplayRace.Raise();
  Step();
  EXPECT_TRUE(Screen().IsVisible());
  EXPECT_TRUE(Screen()._buttonStartRace->gameObject().activeInHierarchy());
  Screen()._buttonStartRace->onClick.Invoke();
  EXPECT_TRUE(Race().RaceStarted());
  EXPECT_EQ(shell::Prefs().GetInt(RaceSystem::RaceActiveKey), 1);
  EXPECT_TRUE(Screen().IsAddingRows());
  EXPECT_EQ(blocks, std::vector<std::string>{"RaceScreen"});
  EXPECT_TRUE(Screen()._searchingForPlayers->activeSelf());
  RunFor(0.3f);
  EXPECT_EQ(Screen().RowCount(), 1);
  RunFor(8);
  EXPECT_FALSE(Screen().IsAddingRows());
  EXPECT_TRUE(blocks.empty());
  EXPECT_EQ(Screen().RowCount(), 5);
  EXPECT_EQ(Screen()._elementsParent->childCount(), 5 + 4);  // rows and separators
  EXPECT_EQ(shell::Prefs().GetString("participant_0"), "YOU");
  EXPECT_EQ(shell::Prefs().GetInt("flag_0"), -1);
  for (int i = 1; i < 5; ++i) {
    const std::string name = shell::Prefs().GetString("participant_" + std::to_string(i));
    EXPECT_EQ(name.rfind("User", 0), 0u) << name;
    EXPECT_GE(shell::Prefs().GetInt("flag_" + std::to_string(i), -1), 0);
  }
  // A new row with nothing yet shows no bubble and no medal.
  EXPECT_EQ(At(1)._participantUI->_textScore->text(), "");
}

// The player is saved as "YOU" whatever the language; the row says it in the player's.
TEST_F(LiveOps, ThePlayersRowIsNamedInThePlayersLanguage) {
  shell::Localization::SetLanguage("RU");
  BeginRace();
  EXPECT_EQ(At(0)._participantUI->_textName->text(), "ВЫ");
  EXPECT_EQ(At(1)._participantUI->_textName->text(), At(1).name);
  EXPECT_EQ(shell::Prefs().GetString("participant_0"), "YOU");
  shell::Localization::Reset();
}

TEST_F(LiveOps, TheFirstToTheTargetFinishesTheRaceOnceAndThePlayerLeadsEquals) {
  BeginRace();
  SetScore(0, 94);
  SetScore(1, 99);
  TessivarGameplay::onWin.Raise();  // 6 + 1 for the player; the opponent at 99 steps too
  EXPECT_EQ(At(0).score, 100);
  EXPECT_TRUE(At(0).isFinished);
  EXPECT_EQ(At(1).score, 100);
  EXPECT_EQ(At(0).rank, 0);
  EXPECT_EQ(At(1).rank, 1);
  EXPECT_TRUE(Race().RaceIsFinished());
  // The result stays saved until it is claimed.
  EXPECT_EQ(shell::Prefs().GetInt(RaceSystem::RaceActiveKey), 1);
  const int third = At(2).score;
  TessivarGameplay::onWin.Raise();
  EXPECT_EQ(At(2).score, third);  // a finished race takes no more steps
}

TEST_F(LiveOps, AFinishedRaceIsClaimedAfterARestartWithTheRewardsItShows) {
  BeginRace();
  SetScore(0, 97);
  for (std::size_t i = 1; i < 5; ++i) SetScore(i, 10);
  TessivarGameplay::onWin.Raise();
  ASSERT_TRUE(Race().RaceIsFinished());
  clock->Advance(engine::TimeSpan(14 * Hour));  // past the 12 hours: a finished race is not dropped
  Start();
  ASSERT_TRUE(Race().RaceStarted());
  EXPECT_TRUE(Race().RaceIsFinished());
  EXPECT_EQ(Screen().RowCount(), 5);
  TessivarGameplay::onDisplayRace.Raise();
  RunFor(1);
  EXPECT_EQ(Screen()._textRank->text(), "1st");
  EXPECT_EQ(blocks, std::vector<std::string>{"RaceRewards"});
  RaceRewardsScreeen& rewards = *Screen()._rewardsScreen;
  ASSERT_TRUE(rewards.gameObject().activeInHierarchy());
  EXPECT_EQ(rewards.rewardGroups[0]->rewardValue->text(), "+500");
  EXPECT_EQ(rewards.rewardGroups[1]->rewardValue->text(), "+3");
  rewards.claimButton->onClick.Invoke();
  EXPECT_EQ(wallet->Get(shell::ResourceType::Coins), 500);
  EXPECT_EQ(wallet->Get(shell::ResourceType::Booster, shell::ResourcesMgr::ShuffleBoosterId), 3);
  EXPECT_TRUE(blocks.empty());
  EXPECT_FALSE(Race().RaceStarted());
  EXPECT_EQ(shell::Prefs().GetInt(RaceSystem::RaceActiveKey), 1 - 1);
  rewards.claimButton->onClick.Invoke();
  EXPECT_EQ(wallet->Get(shell::ResourceType::Coins), 500);  // once
  RunFor(1);
  // Started 14 hours ago: no cooldown left, the start button is back.
  EXPECT_TRUE(Screen()._buttonStartRace->gameObject().activeInHierarchy());
  EXPECT_LT(Screen()._popupRaceFinished->alpha(), 0.01f);
}

TEST_F(LiveOps, AReloadKeepsTheRacesOwnTargetAndScores) {
  Race()._targetPoints = 80;  // the race is run to 80
  BeginRace();
  TessivarGameplay::onWin.Raise();
  const int player = At(0).score;
  Start();  // a new start reads the shipped target of 100 for new races
  ASSERT_TRUE(Race().RaceStarted());
  EXPECT_EQ(Race()._targetPoints, 100);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(At(i)._targetScore, 80) << i;
  EXPECT_EQ(At(0).score, player);
  EXPECT_TRUE(At(0).isPlayer);
  EXPECT_EQ(At(0).name, "YOU");
  SetScore(0, 75);
  TessivarGameplay::onWin.Raise();  // 75 + 7 reaches 80
  EXPECT_TRUE(Race().RaceIsFinished());
  EXPECT_EQ(At(0).score, 80);
}

TEST_F(LiveOps, ARaceStillRunningTwelveHoursOnIsDroppedAndANewOneCanStart) {
  BeginRace();
  TessivarGameplay::onWin.Raise();
  clock->Advance(engine::TimeSpan(13 * Hour));
  Start();
  EXPECT_FALSE(Race().RaceStarted());
  EXPECT_EQ(shell::Prefs().GetInt(RaceSystem::RaceActiveKey), 0);
  EXPECT_FALSE(Race().IsCoolDownActive());
  TessivarGameplay::onDisplayRace.Raise();
  RunFor(1);
  EXPECT_TRUE(Screen()._buttonStartRace->gameObject().activeInHierarchy());
  EXPECT_EQ(Screen().RowCount(), 0);
}

TEST_F(LiveOps, TheCooldownRunsTwelveHoursFromTheStartAndAVideoSkipsIt) {
  BeginRace();
  SetScore(0, 99);
  clock->Advance(engine::TimeSpan(3 * Hour));
  TessivarGameplay::onWin.Raise();
  TessivarGameplay::onDisplayRace.Raise();
  RunFor(1);
  Screen()._rewardsScreen->claimButton->onClick.Invoke();
  RunFor(1);
  EXPECT_TRUE(Race().IsCoolDownActive());
  EXPECT_EQ(Race().GetCoolDownTime(), "09:00:00");
  EXPECT_TRUE(Screen()._coolDownParent->activeInHierarchy());
  EXPECT_FALSE(Screen()._buttonStartRace->gameObject().activeInHierarchy());
  platform::PublisherSdk::Instance().Ads().Script(platform::AdKind::RewardedVideo, platform::AdScript::Close);
  Screen().resetCoolDownBtn->onClick.Invoke();
  RunFor(40);
  EXPECT_TRUE(Race().IsCoolDownActive());
  platform::PublisherSdk::Instance().Ads().Script(platform::AdKind::RewardedVideo, platform::AdScript::Watch);
  Screen().resetCoolDownBtn->onClick.Invoke();
  RunFor(40);
  EXPECT_FALSE(Race().IsCoolDownActive());
  EXPECT_TRUE(Screen()._buttonStartRace->gameObject().activeInHierarchy());  // the routine refreshed it
}

TEST_F(LiveOps, TheRewardScreenShowsOnlyTheLinesOfItsRewards) {
  RaceRewardsScreeen& rewards = *Screen()._rewardsScreen;
  rewards.Show({{{RewardType::Swap, 2}, {RewardType::Shuffle, 4}}});
  EXPECT_FALSE(rewards.rewardGroups[0]->gameObject().activeSelf());
  EXPECT_TRUE(rewards.rewardGroups[1]->gameObject().activeSelf());
  EXPECT_EQ(rewards.rewardGroups[1]->rewardValue->text(), "+4");
  EXPECT_FALSE(RaceRewardsScreeen::Grant({RewardType::Rainbow, 1}));
}

TEST_F(LiveOps, AnOpponentsStepIsPulledTowardsThePlayer) {
  Race()._targetPoints = 100;
  Race()._rubberbandingEffect = 10;
  for (int i = 0; i < 50; ++i) {
    const int behindWin = Race().GetAIScoreGain(true, 40, 60);
    EXPECT_GE(behindWin, 3);
    EXPECT_LE(behindWin, 7);
    const int behindLoss = Race().GetAIScoreGain(false, 40, 60);
    EXPECT_GE(behindLoss, 5);
    EXPECT_LE(behindLoss, 9);
    const int aheadLoss = Race().GetAIScoreGain(false, 60, 40);
    EXPECT_GE(aheadLoss, 0);
    EXPECT_LE(aheadLoss, 1);
  }
}

TEST_F(LiveOps, TheDebugTriggerRaisesTheHubsEventsFromItsKeys) {
  auto& trigger = world.CreateObject("Trigger").AddComponent<TessivarGameplayTrigger>();
  int wins = 0, losses = 0, shows = 0;
  TessivarGameplay::onWin.Subscribe([&] { ++wins; }, this);
  TessivarGameplay::onLose.Subscribe([&] { ++losses; }, this);
  TessivarGameplay::onDisplayRace.Subscribe([&] { ++shows; }, this);
  for (engine::KeyCode key :
       {trigger._keycodeWin, trigger._keycodeWin, trigger._keycodeLose, trigger._keycodeDisplayRace}) {
    world.System<engine::Input>().PressKey(key);
    Step();
    world.System<engine::Input>().ReleaseKey(key);
    Step();
  }
  EXPECT_EQ(wins, 2);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(shows, 1);
  TessivarGameplay::onWin.UnsubscribeOwner(this);
  TessivarGameplay::onLose.UnsubscribeOwner(this);
  TessivarGameplay::onDisplayRace.UnsubscribeOwner(this);
}

TEST_F(LiveOps, AWrongNumberOfRewardListsIsReported) {
  engine::LogCapture log;
  Race()._rewards.pop_back();
  engine::Destroy(hub->gameObject());
  engine::Destroy(Screen().gameObject());
  Step();
  hub = &TessivarGameplay::Build(world, nullptr, *canvas);
  hub->_raceSystem->_rewards.pop_back();
  hub->Init();
  EXPECT_TRUE(log.Contains("There should be one reward per participant"));
}

}  // namespace
}  // namespace progression::Tessivar
