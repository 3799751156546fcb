/*
 * Checks what a win adds to points, streak and Elo, the limits on saved values, and the pending
 * loss that covers a match which never finished. The plain fixture works on the world's own
 * preferences; the saved one puts a file behind them and reads it through a second store, so it
 * sees what has been committed. A match start records the pending loss with the opponent's Elo and
 * points. Clearing it drops the loss, while the startup check applies it and then clears it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "online/RatingMgr.h"
#include "online/RatingState.h"
#include "shell/saved/Stores.h"

namespace online {
namespace {

class Rating : public ::testing::Test {
 protected:
  void SetUp() override {
    world.System<engine::Prefs>();
    // Static fields survive from test to test, unlike the preferences, which belong to the world.
    RatingMgr::winStreak = 0;
    RatingMgr::loseStreak = 0;
  }
  engine::World world;
  engine::World::Scope scope{world};
};

TEST_F(Rating, AWinGainsOneOrTwoPointsButNeverPastTheNextLevel) {
  struct Case {
    const char* what;
    int points, streakBefore, opponentPoints, after;
  };
  // A win gives 1 point, or 2 if it follows another win or beats a higher rank, and stops at the
  // start of the next level. From 4 with a streak, 4 + 2 = 6 is cut to 5; from 8, 8 + 2 = 10 just
  // fits. Opponent points of 1000 are read as 104, rank 6 against the player's rank 2 at 30, so 30
  // becomes 32.
  const std::vector<Case> cases = {
      {"first win", 0, 0, 0, 1},
      {"second win in a row", 0, 1, 0, 2},
      {"first win against a higher rank", 0, 0, 15, 2},
      {"a higher level of the same rank is no higher rank", 0, 0, 14, 1},
      {"four points in the level: the double gain stops at the level", 4, 1, 0, 5},
      {"three points in: two fit", 8, 1, 0, 10},
      {"103: the double gain is capped and clamped to 104", 103, 1, 0, 104},
      {"104: nothing more to gain", 104, 3, 104, 104},
      {"an opponent's absurd points count as the top rank", 30, 0, 1000, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RatingMgr::SetTotalPoints(c.points);
    RatingMgr::winStreak = c.streakBefore;
    // Starts above zero so that the check below proves the win resets it.
    RatingMgr::loseStreak = 2;
    RatingMgr::ApplyWin(1200, c.opponentPoints);
    EXPECT_EQ(RatingMgr::TotalPoints(), c.after);
    EXPECT_EQ(RatingMgr::winStreak, c.streakBefore + 1);
    EXPECT_EQ(RatingMgr::GetWinStreak(), c.streakBefore + 1);
    EXPECT_EQ(RatingMgr::loseStreak, 0);
  }
}

TEST_F(Rating, AWinAtTheTopStillMovesTheEloAndCountsTheGame) {
  RatingMgr::SetTotalPoints(104);
  const RatingTransition t = RatingMgr::ApplyWinWithTransition(1200, 0);
  EXPECT_EQ(t.From.TotalPoints, 104);
  EXPECT_EQ(t.To.TotalPoints, 104);
  // Animate is set even though both ends of the transition are 104.
  EXPECT_TRUE(t.Animate);
  // Equal Elos give an expected score of 0.5, so the win adds 0.5 * 40 = 20.
  EXPECT_EQ(RatingMgr::PlayerElo(), 1220);
  EXPECT_EQ(shell::Prefs().GetInt(RatingMgr::TotalGamesKey, 0), 1);
}

TEST_F(Rating, TheFactorHalvesFromTheThirtiethGameAndTheEloNeverDropsBelowOne) {
  EXPECT_TRUE(shell::Prefs().SetInt(RatingMgr::TotalGamesKey, 29).ok());
  EXPECT_EQ(RatingMgr::GetKFactor(), 40);
  RatingMgr::ApplyWin(1200, 0);  // counted with 40: the game is counted after
  EXPECT_EQ(RatingMgr::PlayerElo(), 1220);
  EXPECT_EQ(RatingMgr::GetKFactor(), 20);
  RatingMgr::SetPlayerElo(1200);
  RatingMgr::ApplyWin(1200, 0);
  // The saved count is now 30, so the factor is 20 and the same even win adds 10.
  EXPECT_EQ(RatingMgr::PlayerElo(), 1210);

  RatingMgr::SetPlayerElo(1);
  RatingMgr::ApplyLoss(1);
  // Even odds would take 10 from 1; the result is held at 1, as is a direct write of -40 below.
  EXPECT_EQ(RatingMgr::PlayerElo(), 1);
  RatingMgr::SetPlayerElo(-40);
  EXPECT_EQ(RatingMgr::PlayerElo(), 1);
}

TEST_F(Rating, PointsAreClampedOnEveryWrite) {
  RatingMgr::SetPoints(500);
  EXPECT_EQ(RatingMgr::TotalPoints(), 104);
  RatingMgr::SetPoints(-3);
  EXPECT_EQ(RatingMgr::TotalPoints(), 0);
}

// Nothing has been written to the fresh preferences, so each getter falls back to its own default.
TEST_F(Rating, MissingValuesReadAsTheirDefaults) {
  EXPECT_EQ(RatingMgr::TotalPoints(), 0);
  EXPECT_EQ(RatingMgr::PlayerElo(), 1200);
  EXPECT_EQ(RatingMgr::GetOpponentElo(), 1200);
  EXPECT_EQ(RatingMgr::GetOpponentTotalPoints(), 0);
  EXPECT_FALSE(RatingMgr::HasPendingLoss());
  EXPECT_EQ(RatingMgr::GetKFactor(), 40);
}

// The stores as the game keeps them: a file that a second reader (a later run of the
// game, after a crash) sees only once a write was committed.
class SavedRating : public Rating {
 protected:
  void SetUp() override {
    // The base class creates the preferences system first; the file store is then put behind it.
    Rating::SetUp();
    // Naming the file after the running test keeps tests from sharing one.
    file = std::filesystem::path(::testing::TempDir()) /
           ("rating_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
    // A file left by an aborted run would bring old points and game counts into this test.
    std::filesystem::remove(file);
    auto opened = engine::PrefsStore::Open(file);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // store.
    ASSERT_TRUE(opened.ok());
    world.System<engine::Prefs>().Use(std::move(opened).value(), nullptr);
  }
  void TearDown() override { std::filesystem::remove(file); }
  // What a run of the game that starts now would read.
  int Committed(const char* key, int fallback) {
    auto other = engine::PrefsStore::Open(file);
    // No test expects this value, so a store that fails to open fails the comparison instead of
    // passing as the fallback.
    if (!other.ok()) return -999;
    return other.value()->GetInt(key, fallback);
  }
  std::filesystem::path file;
};

TEST_F(SavedRating, AStartedMatchIsAPendingLossOnDiskAtOnce) {
  RatingMgr::MarkMatchStarted(1350, 40, 10000);
  EXPECT_EQ(Committed(RatingMgr::PendingLossKey, 0), 1);
  EXPECT_EQ(Committed(RatingMgr::PendingLossOpponentEloKey, 0), 1350);
  EXPECT_EQ(Committed(RatingMgr::PendingOpponentTotalPointsKey, 0), 40);
  RatingMgr::ClearPendingLoss();
  // The fallback is the opposite of the expected value here and above, so a missing key cannot
  // pass for a saved one.
  EXPECT_EQ(Committed(RatingMgr::PendingLossKey, 1), 0);
  RatingMgr::ApplyLoss(1200);
  EXPECT_EQ(Committed(RatingMgr::PlayerEloKey, 0), 1180);
  EXPECT_EQ(Committed(RatingMgr::TotalGamesKey, 0), 1);
}

TEST_F(SavedRating, APendingLossIsAppliedOnceAtTheNextStart) {
  RatingMgr::SetTotalPoints(7);
  RatingMgr::MarkMatchStarted(1200, 0, 1000);
  RatingMgr::CheckPendingLossOnStartup();
  EXPECT_EQ(RatingMgr::TotalPoints(), 6);
  EXPECT_EQ(RatingMgr::PlayerElo(), 1180);
  EXPECT_EQ(Committed(RatingMgr::PendingLossKey, 1), 0);
  EXPECT_EQ(Committed(RatingMgr::PlayerEloKey, 0), 1180);
  EXPECT_EQ(Committed(RatingMgr::RatingKey, 0), 6);
  // With the streak left at 1, a wrongly repeated loss would cost no points and go unnoticed in
  // the total.
  RatingMgr::loseStreak = 0;
  RatingMgr::CheckPendingLossOnStartup();  // nothing pending any more
  EXPECT_EQ(RatingMgr::TotalPoints(), 6);
  EXPECT_EQ(RatingMgr::PlayerElo(), 1180);
  EXPECT_EQ(Committed(RatingMgr::TotalGamesKey, 0), 1);
}

TEST_F(Rating, AnOpponentsCardIsReadSafelyWhenTheMatchStarts) {
  struct Case {
    const char *elo, *points;
    int savedElo, savedPoints;
  };
  // Text that is no number gives the defaults, 1200 and 0. Numbers out of range are clamped: Elo
  // to 1 to 5000, points to 0 to 104.
  const std::vector<Case> cases = {
      {"1350", "40", 1350, 40}, {"", "x", 1200, 0}, {"-5", "-5", 1, 0}, {"999999", "999", 5000, 104}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.elo) + "/" + c.points);
    PlayerMeta card;
    card.Elo = net::FixedText(c.elo);
    card.TotalPoints = net::FixedText(c.points);
    RatingMgr::MarkMatchStarted(card, 1000);
    EXPECT_TRUE(RatingMgr::HasPendingLoss());
    EXPECT_EQ(RatingMgr::GetOpponentElo(), c.savedElo);
    EXPECT_EQ(RatingMgr::GetOpponentTotalPoints(), c.savedPoints);
  }
}

TEST(RatingNames, TheFullNameIsTheRankAndItsLevel) {
  EXPECT_EQ(RatingState::FromPoints(0).LevelRoman(), "III");
  EXPECT_EQ(RatingState::FromPoints(5).LevelRoman(), "II");
  EXPECT_EQ(RatingState::FromPoints(104).LevelRoman(), "I");
  EXPECT_TRUE(RatingState::FromPoints(0).FullName().ends_with(" III"));
  // The leading space matters: without it, level II or III would match as well.
  EXPECT_TRUE(RatingState::FromPoints(104).FullName().ends_with(" I"));
  EXPECT_TRUE(RatingState::FromPoints(15).IsHigherRankThan(RatingState::FromPoints(14)));
  // Only the rank is compared: 14 and 0 are two levels apart but both in rank 0.
  EXPECT_FALSE(RatingState::FromPoints(14).IsHigherRankThan(RatingState::FromPoints(0)));
}

}  // namespace
}  // namespace online
