/*
 * Plays the daily tasks, the challenge list and the race inside the whole game, by clicking the
 * same buttons a player would. The fixture puts a manual calendar under the game, so a new day
 * comes only when a test advances it. Restart boots the game again on what the earlier run saved,
 * which is how the tests check what survives: a claimed task, a finished race, the once-a-day
 * window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/piggybank/PiggyBankManager.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WallClock.h"
#include "engine/ui/Label.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/challenges/ChallengesMgr.h"
#include "progression/daily/DailyRewardGridItem.h"
#include "progression/daily/DailyRewardMainWindow.h"
#include "progression/daily/DailyRewardMgr.h"
#include "progression/liveops/RaceSystem.h"
#include "progression/liveops/RaceSystemUI.h"
#include "progression/liveops/StreakSystem.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/tests/BotMatchFixture.h"
#include "shell/wallet/ResourcesMgr.h"

namespace scene {
namespace {

using progression::DailyReward::DailyRewardMgr;
using progression::Tessivar::RaceSystem;
using progression::Tessivar::StreakSystem;

constexpr const char* ClaimDaily = "Canvas/DailyRewardMainWindow/Panel/ButtonsRoot/GetRewardButton";
constexpr const char* RaceButton = "Canvas/MoneyRoom/UI/LiveEventButtons/RaceButton";
constexpr const char* ChallengesButton = "Canvas/MoneyRoom/UI/LiveEventButtons/ChallengesButton";
constexpr const char* StartRace = "Canvas/RaceScreen/RaceStartScreen/StartRaceButton";
constexpr const char* ClaimRace = "Canvas/RaceScreen/RaceRewardsScreeen/Card/ClaimButton";

// The whole game on the manual clock under a wall clock that moves only when told:
// 10 June 2026, 10:00 UTC, a Wednesday.
class LiveEventsScene : public testing::BotMatchFixture {
 protected:
  void SetUp() override {
    BotMatchFixture::SetUp();
    engine::WallClock::Set(clock);
    // Set before a test's first boot, since the daily window is part of what these tests look at.
    showDailyRewards = true;
  }
  void TearDown() override {
    // The game goes down while the manual clock is still installed; only then is the clock
    // removed.
    BotMatchFixture::TearDown();
    engine::WallClock::Set(nullptr);
  }
  // A start of the game for a returning player.
  void Restart() {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
    // Thirty more frames after the loading screen has gone, so that windows opened on arrival are
    // up before a test looks for them.
    Step(30);
  }
  progression::DailyReward::DailyRewardMainWindow& Window() const {
    // Looked up through Agent on each call, so a check after Restart does not use a window from
    // before it.
    return *DailyRewardMgr::Agent->dailyRewardMainWindow;
  }
  int Coins() const { return shell::ResourcesMgr::Agent->Get(shell::ResourceType::Coins); }

  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(
      engine::DateTime(2026, 6, 10, 10, 0, 0, 0, engine::DateTimeKind::Utc).Ticks());
};

TEST_F(LiveEventsScene, ADaysTaskIsClaimedInTheWindowAndTheNextDayBringsTheNextTask) {
  BootToMoneyRoom();
  Step(30);
  ASSERT_NE(DailyRewardMgr::Agent, nullptr);
  EXPECT_FALSE(Window().gameObject().activeSelf());  // not on the very first launch
  Restart();
  ASSERT_TRUE(Window().gameObject().activeInHierarchy());  // the first run of the day from the second launch
  EXPECT_EQ(Window().taskText->text(), "Collect 1 chess");
  GameProgressCustomDebugger debug;
  // Fills the task's count of one through the debugger, so no match has to be played for it.
  debug.SetProgress("1");
  EXPECT_TRUE(Window().TaskReadyToClaim());
  const int coins = Coins();
  Click(ClaimDaily);
  EXPECT_EQ(Coins(), coins + 50);
  // The claim of 50 coins also puts 50 into the piggy bank.
  EXPECT_EQ(economy::PiggyBankManager::Instance->GetCurrentCoins(), 50);
  EXPECT_FALSE(Window().gameObject().activeSelf());
  Restart();
  EXPECT_FALSE(Window().gameObject().activeSelf());  // once a day
  clock->Advance(engine::TimeSpan::FromDays(1));
  Restart();
  ASSERT_TRUE(Window().gameObject().activeInHierarchy());
  EXPECT_EQ(DailyRewardMgr::Agent->GetTaskNumber(), 2);
  // The clock began on 10 June, so the claimed day is cell 10 and the new day cell 11. Yesterday's
  // progress is not carried over: the new task starts at "0/1".
  EXPECT_TRUE(Window().Cell(10)->IsCompleted());
  EXPECT_TRUE(Window().Cell(11)->IsCurrentDay());
  EXPECT_FALSE(Window().TaskReadyToClaim());
  EXPECT_EQ(Window().progressText->text(), "0/1");
}

TEST_F(LiveEventsScene, TheChallengeListOpensFromTheMoneyRoom) {
  BootAtLevel(5);
  Step(30);
  Click(ChallengesButton);
  Step();
  ASSERT_NE(progression::ChallengesMgr::Agent, nullptr);
  EXPECT_TRUE(progression::ChallengesMgr::Agent->ChallengesMenu->activeInHierarchy());
  // Nothing has been completed in this fresh game, so the button's text starts at zero.
  EXPECT_EQ(progression::ChallengesMgr::Agent->OpenButtonCompletionText->text(), "0.0% complete");
  Click("Canvas/ChallengesMenu/CloseButton");
  EXPECT_FALSE(progression::ChallengesMgr::Agent->ChallengesMenu->activeInHierarchy());
}

TEST_F(LiveEventsScene, BotMatchesDriveTheRaceToItsFinishAndItIsClaimedAfterARestart) {
  // Past the upgrade board's tutorial: a won match's money keeps the room playable.
  BootAtLevel(5, [](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt(progression::ChessUpgradeMgr::CollectionTutorialKey, 1).ok());
  });
  Step(30);
  Click(RaceButton);
  // The condition is never true, so this is simply a wait of one second; the other calls of this
  // form do the same for their own lengths.
  RunUntil([] { return false; }, 1);
  Click(StartRace);
  RunUntil([] { return false; }, 8);
  ASSERT_TRUE(RaceSystem::Agent->RaceStarted());
  Click("Canvas/RaceScreen/CloseButton");
  RunUntil([] { return false; }, 1);
  EXPECT_FALSE(RaceSystem::Agent->_raceSystemUI->gameObject().activeSelf());
  EXPECT_TRUE(world->Find(PlayButton)->activeInHierarchy());

  PlayMatchEndedBy(engine::KeyCode::W);
  const auto& participants = RaceSystem::Agent->Participants();
  EXPECT_EQ(participants[0].score, 7);
  // The win brings 7 points and raises the streak to 1.5. The loss that follows adds no points,
  // leaves the 7 in place and puts the streak back to 1.
  EXPECT_EQ(StreakSystem::streak, 1.5f);
  PlayMatchEndedBy(engine::KeyCode::F);
  EXPECT_EQ(participants[0].score, 7);
  EXPECT_EQ(StreakSystem::streak, 1);

  // Brings the player close to the finish so that one more won match ends the race, instead of
  // playing every match on the way there.
  RaceSystem::Agent->MutableParticipants()[0].score = 95;
  PlayMatchEndedBy(engine::KeyCode::W);
  ASSERT_TRUE(RaceSystem::Agent->RaceIsFinished());
  EXPECT_EQ(RaceSystem::Agent->GetPlayerRank(), 0);

  Restart();
  // The finished race must outlive the restart with its reward unclaimed, or there would be
  // nothing left to claim below.
  ASSERT_TRUE(RaceSystem::Agent->RaceIsFinished());
  // The day's first run from the second launch opens the daily tasks first.
  ASSERT_TRUE(Window().gameObject().activeInHierarchy());
  Click("Canvas/DailyRewardMainWindow/Panel/CloseButton");
  // Read after the restart and just before the claim, so money from the matches does not enter the
  // difference of 500.
  const int coins = Coins();
  Click(RaceButton);
  RunUntil([] { return false; }, 1);
  Click(ClaimRace);
  EXPECT_EQ(Coins(), coins + 500);
  EXPECT_EQ(
      shell::ResourcesMgr::Agent->Get(shell::ResourceType::Booster, shell::ResourcesMgr::ShuffleBoosterId),
      3);
  // Claiming also ends the race, so it no longer counts as started and the cooldown can show in
  // its place.
  EXPECT_FALSE(RaceSystem::Agent->RaceStarted());
  RunUntil([] { return false; }, 1);
  // The race started moments ago: the next one waits for its cooldown.
  EXPECT_TRUE(RaceSystem::Agent->IsCoolDownActive());
  EXPECT_TRUE(RaceSystem::Agent->_raceSystemUI->_coolDownParent->activeInHierarchy());
}

}  // namespace
}  // namespace scene
