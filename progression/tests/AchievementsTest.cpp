/*
 * Drives AchievementMgr and BoardScore inside the progression fixture's world and reads the
 * outcome back from the platform::GameServices singleton. The first group of tests passes game
 * facts such as levels, money, rings and ranks to the manager, then compares the ordered list of
 * unlocked ids. The second seeds a leaderboard, builds the board and advances the fixture's clock
 * to watch the rank and the star animate. Seeding has to come before the build, because the rank
 * text is already filled in when Build returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "progression/AchievementMgr.h"
#include "progression/achievements/BoardScore.h"
#include "progression/achievements/CloudLeaderBoardMgr.h"
#include "progression/tests/ProgressionFixture.h"

namespace progression {
namespace {

using Ids = std::vector<std::string>;

class Achievements : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    // The base SetUp goes first, since it supplies the world's shared pieces, such as the score
    // keeper that a later test pays money into.
    achievements = &Make<AchievementMgr>("AchievementMgr");
  }
  static const Ids& Unlocked() { return platform::GameServices::Instance().UnlockedAchievements(); }
  AchievementMgr* achievements = nullptr;
};

TEST_F(Achievements, GameFactsUnlockThePlatformsAchievementsOnce) {
  engine::LogCapture log;
  achievements->TryUnlockLevelAchievement(4);
  achievements->TryUnlockLevelAchievement(5);
  achievements->TryUnlockLevelAchievement(5);
  // Levels 4, 5 and 5 again leave two ids, in order of unlocking. The log holds one line per
  // unlock, so the repeated 5 causes neither a second id nor a second line.
  EXPECT_EQ(Unlocked(), (Ids{"LevelComplete1Level", "LevelComplete5Level"}));
  EXPECT_EQ(log.Lines().size(), 2u) << "an unlocked achievement is not asked for again";
}

TEST_F(Achievements, EveryGroupReachesThePlatform) {
  // 999 is one short of the lowest money threshold, so this pins the comparison as "at least
  // 1000".
  achievements->TryUnlockTotalMoneyAchievement(999);
  EXPECT_TRUE(Unlocked().empty());
  achievements->TryUnlockTotalMoneyAchievement(1000);
  achievements->TryUnlockOneMatchMoneyAchievement(10000);
  achievements->TryUnlockWinStreak(3);
  achievements->IncrementRingsCount(0);
  achievements->IncrementRingsCount(1);
  achievements->TryUnlockRingAchievement(1, 0);  // silver has none
  achievements->TryUnlockRingAchievement(2, 3);
  achievements->TryUnlockRingAchievement(2, 2);
  achievements->TryUnlockChessAchievement(board::ChessType::Bishop);
  // Ranks count downwards: 10,000,001 is just outside the widest tier and 0 is no rank at all, so
  // of these three calls just the 10,000,000 one adds an id.
  achievements->TryUnlockLeaderboardAchievement(10'000'001);
  achievements->TryUnlockLeaderboardAchievement(10'000'000);
  achievements->TryUnlockLeaderboardAchievement(0);
  EXPECT_EQ(Unlocked(), (Ids{"Collect1000", "Collect10000inonematch", "Win3matchesinonesession",
                             "Collect1ring", "Collectsapphiregoldring", "Collect1stbishop", "Top10000000"}));
  // A good rank unlocks the wider tiers it also satisfies. Rank 10 adds six ids in one call, which
  // takes the list from 7 to 13.
  achievements->TryUnlockLeaderboardAchievement(10);
  EXPECT_EQ(Unlocked().size(), 13u);
}

TEST_F(Achievements, TheNetWorthKeeperReportsEachNewTotal) {
  score->AddScore(600);
  EXPECT_TRUE(Unlocked().empty());
  // The test never calls the achievement manager itself. 600 lies below the 1000 threshold, and
  // the win that lifts the total past it makes the score keeper report the new total.
  score->WinBet(0, 600);
  EXPECT_EQ(Unlocked(), Ids{"Collect1000"});
}

TEST_F(Achievements, TheFirstPieceTableNamesEveryKind) {
  const auto& table = AchievementMgr::ChessAchievements();
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table.at(board::ChessType::Knight), "Collect1stknight");
  EXPECT_EQ(table.at(board::ChessType::King), "Collect1stking");
}

TEST_F(Achievements, ASecondManagerRemovesItself) {
  const engine::Ref<AchievementMgr> second(&Make<AchievementMgr>("Second"));
  // Removal of a destroyed object is deferred to the world's step. A step of zero seconds carries
  // it out without moving any animation, after which the Ref reads as empty.
  world.Step(0.0f);
  EXPECT_EQ(AchievementMgr::Agent, achievements);
  EXPECT_FALSE(second);
}

TEST_F(Achievements, TheWinFlowReportsTheLevelToTheLevelLeaderboard) {
  CloudLeaderBoardMgr::SubmitLevel(7);
  CloudLeaderBoardMgr::SubmitLevel(8);
  const auto scores = platform::GameServices::Instance().Scores(CloudLeaderBoardMgr::LevelLeaderboard);
  // The two submissions share one entry for the player, and the later, higher level 8 is the value
  // it holds.
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].value, 8);
}

class BoardRank : public testing::ProgressionFixture {
 protected:
  // BoardScore needs a canvas above it, so each call makes a new one and builds the board under
  // it.
  BoardScore& Build() {
    auto& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    return BoardScore::Build(world, canvas.transform());
  }
};

TEST_F(BoardRank, ThePlayersRankFadesInWhenTheBoardHoldsThem) {
  auto& services = platform::GameServices::Instance();
  services.SetScore(CloudLeaderBoardMgr::BoardLeaderboard, "ann", "Ann", 40);
  // ReportScore writes the local player's entry, while SetScore writes one for a named id. With
  // 40, 30 and 20 on the board, the player's 30 comes second, hence the text "2".
  services.ReportScore(CloudLeaderBoardMgr::BoardLeaderboard, 30);
  services.SetScore(CloudLeaderBoardMgr::BoardLeaderboard, "bob", "Bob", 20);
  BoardScore& board = Build();
  EXPECT_EQ(board.rankTxt->text(), "2");
  EXPECT_FLOAT_EQ(board.canvasGroup->alpha(), 0.0f);
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(board.canvasGroup->alpha(), 1.0f);
}

TEST_F(BoardRank, WithoutThePlayerOnTheBoardTheRankStaysAsItWas) {
  platform::GameServices::Instance().SetScore(CloudLeaderBoardMgr::BoardLeaderboard, "ann", "Ann", 40);
  BoardScore& board = Build();
  board.rankTxt->SetText("-");
  // Switching the object off and on runs the enable path again. The "-" written beforehand would
  // be overwritten if a missing player still produced a rank.
  board.gameObject().SetActive(false);
  board.gameObject().SetActive(true);
  EXPECT_EQ(board.rankTxt->text(), "-");
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(board.canvasGroup->alpha(), 0.0f);
}

TEST_F(BoardRank, TheStarFliesToTheScoreAndCountsIt) {
  BoardScore& board = Build();
  EXPECT_EQ(board.scoreTxt->text(), "") << "no score shows before one is counted in";
  board.SetScore(12.345f);
  engine::RectTransform& star = *board.starRect;
  EXPECT_TRUE(star.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(star.localScale().x, 0.0f);
  // The star grows from 0 to scale 4 within 0.55 s, is still waiting at 0.95 s, and by 1.55 s has
  // flown, hidden itself and started the effect. The score text changes on arrival, not when
  // SetScore is called, and shows two decimals.
  RunFor(0.55f);
  EXPECT_NEAR(star.localScale().x, 4.0f, 1e-3f);
  RunFor(0.4f);
  EXPECT_NEAR(star.localScale().x, 4.0f, 1e-3f) << "it waits";
  EXPECT_EQ(board.scoreTxt->text(), "");
  RunFor(0.6f);
  EXPECT_FALSE(star.gameObject().activeSelf());
  EXPECT_TRUE(board.starVfx->isPlaying());
  EXPECT_EQ(board.scoreTxt->text(), "12.35");
}

}  // namespace
}  // namespace progression
