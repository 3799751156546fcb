/*
 * Checks how a points total is split into rank, level and bar fill, and what a loss does to
 * points, Elo, streak and game count. The losses run through RatingMgr's static calls, which keep
 * points and Elo in the preferences and the streaks in static fields. Each fixture test therefore
 * starts with new preferences and zeroed streaks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "online/RatingMgr.h"
#include "online/RatingState.h"
#include "shell/saved/Stores.h"

namespace online {
namespace {

class RatingLoss : public ::testing::Test {
 protected:
  void SetUp() override {
    world.System<engine::Prefs>();
    // The streaks are static and outlive the world, so a run from an earlier test would change
    // what the first loss here costs.
    RatingMgr::winStreak = 0;
    RatingMgr::loseStreak = 0;
  }
  engine::World world;
  engine::World::Scope scope{world};
};

TEST(RatingStateTest, PointsReadAsRankLevelAndFill) {
  struct Case {
    int total, rank, level, points;
    float fill;
  };
  // A level holds 5 points and a rank 3 levels, so 15 points. 103 is 6 * 15 + 2 * 5 + 3: rank 6,
  // level 2, fill 3 / 5. 104 is the top and reads as full instead of 4 / 5; totals outside 0 to
  // 104 are clamped.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0.0f},   {7, 0, 1, 2, 0.4f},   {14, 0, 2, 4, 0.8f},  {15, 1, 0, 0, 0.0f},
      {103, 6, 2, 3, 0.6f}, {104, 6, 2, 4, 1.0f}, {500, 6, 2, 4, 1.0f}, {-3, 0, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    const RatingState s = RatingState::FromPoints(c.total);
    EXPECT_EQ(s.Rank, c.rank);
    EXPECT_EQ(s.LevelInRank, c.level);
    EXPECT_EQ(s.PointsInLevel, c.points);
    EXPECT_FLOAT_EQ(s.Fill, c.fill);
  }
  EXPECT_EQ(RatingState::FromPoints(0).LevelRoman(), "III");
  EXPECT_EQ(RatingState::FromPoints(12).LevelRoman(), "I");
}

TEST_F(RatingLoss, OnlyTheFirstLossOfARunCostsAPointAndNeverALevel) {
  RatingMgr::SetTotalPoints(7);
  const RatingTransition first = RatingMgr::ApplyLossWithTransition(1200);
  EXPECT_EQ(first.From.TotalPoints, 7);
  EXPECT_EQ(first.To.TotalPoints, 6);
  EXPECT_TRUE(first.Animate);
  RatingMgr::ApplyLoss(1200);
  EXPECT_EQ(RatingMgr::TotalPoints(), 6);  // a second loss in a row costs nothing
  EXPECT_EQ(RatingMgr::loseStreak, 2);

  // Makes the next loss a first one again; otherwise the unchanged 15 could come from the streak
  // rule instead of the level floor.
  RatingMgr::loseStreak = 0;
  RatingMgr::SetTotalPoints(15);  // at the start of a rank's level: nothing to lose
  RatingMgr::ApplyLoss(1200);
  EXPECT_EQ(RatingMgr::TotalPoints(), 15);
  // Losses that cost no points still count as games.
  EXPECT_EQ(shell::Prefs().GetInt(RatingMgr::TotalGamesKey, 0), 3);
}

TEST_F(RatingLoss, TheEloMovesByTheExpectedScoreRoundedHalfToEven) {
  // Even odds: 0.5 * 40 = 20 down.
  RatingMgr::ApplyLoss(1200);
  EXPECT_EQ(RatingMgr::PlayerElo(), 1180);
  // From 30 games on the factor is 20; a far weaker opponent costs nearly all of it.
  EXPECT_TRUE(shell::Prefs().SetInt(RatingMgr::TotalGamesKey, 30).ok());
  RatingMgr::SetPlayerElo(1600);
  RatingMgr::ApplyLoss(800);  // E = 1 / (1 + 10^-2) = 0.990..., 19.80 -> 20
  EXPECT_EQ(RatingMgr::PlayerElo(), 1580);
  RatingMgr::SetPlayerElo(5);
  // With 31 games the factor is 20, so even odds take 10: 5 - 10 = -5, raised to 1.
  RatingMgr::ApplyLoss(5);  // never below 1
  EXPECT_EQ(RatingMgr::PlayerElo(), 1);
}

}  // namespace
}  // namespace online
