#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "progression/BoosterStreakMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/GoldStreakMgr.h"
#include "shell/Stores.h"

namespace progression {
namespace {

class ProgressionModels : public ::testing::Test {
 protected:
  void SetUp() override { world.System<engine::Prefs>(); }
  template <typename T>
  T& Make() {
    auto& mgr = world.CreateObject("Mgr").AddComponent<T>();
    mgr.Init();
    return mgr;
  }
  engine::World world;
  engine::World::Scope scope{world};
};

TEST_F(ProgressionModels, GoldStreakIsHeldBetweenZeroAndThree) {
  shell::Prefs().SetInt(GoldStreakMgr::StreakKey, -4);
  auto& gold = Make<GoldStreakMgr>();
  EXPECT_EQ(shell::Prefs().GetInt(GoldStreakMgr::StreakKey, 99), 0);  // a negative saved streak is reset
  shell::Prefs().SetInt(GoldStreakMgr::StreakKey, 7);
  EXPECT_EQ(gold.GetStreak(), 3);
}

TEST_F(ProgressionModels, BoosterStreakBonusesPastTheirThresholdsCountAsTaken) {
  shell::Prefs().SetInt(BoosterStreakMgr::StreakKey, 7);
  auto& streak = Make<BoosterStreakMgr>();
  EXPECT_TRUE(streak.FirstBonusTaken);
  EXPECT_FALSE(streak.SecondBonusTaken);
  EXPECT_EQ(streak.GetStreak(), 7);
}

TEST_F(ProgressionModels, LoadoutTextsOfBothPieceSystems) {
  const auto digits = ChessUpgradeMgr::ParseChessPos("012345012345012");
  EXPECT_EQ(digits[0], 0);
  EXPECT_EQ(digits[5], 5);
  EXPECT_EQ(digits[14], 2);
  const auto merged = ChessUpgradeMgr::ParseNewChessPos("12,0,3,11,4");
  EXPECT_EQ(merged[0], 12);
  EXPECT_EQ(merged[3], 11);
  EXPECT_EQ(merged[5], 0);  // missing slots read 0
  auto& upgrades = Make<ChessUpgradeMgr>();
  EXPECT_EQ(upgrades.GetChessArray(), ChessUpgradeMgr::ParseChessPos("000000000000000"));
  EXPECT_TRUE(upgrades.NeedTutorial());
  shell::Prefs().SetInt(ChessUpgradeMgr::CollectionTutorialKey, 1);
  EXPECT_FALSE(upgrades.NeedTutorial());
}

}  // namespace
}  // namespace progression
