#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "match/LevelMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "shell/saved/Stores.h"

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
  EXPECT_TRUE(shell::Prefs().SetInt(GoldStreakMgr::StreakKey, -4).ok());
  auto& gold = Make<GoldStreakMgr>();
  EXPECT_EQ(shell::Prefs().GetInt(GoldStreakMgr::StreakKey, 99), 0);  // a negative saved streak is reset
  EXPECT_TRUE(shell::Prefs().SetInt(GoldStreakMgr::StreakKey, 7).ok());
  EXPECT_EQ(gold.GetStreak(), 3);
}

TEST_F(ProgressionModels, GoldStreakCountsWinsFromLevelTenUpToThree) {
  world.CreateObject("LevelMgr").AddComponent<match::LevelMgr>();
  auto& gold = Make<GoldStreakMgr>();
  std::vector<int> seen;
  for (int levelAfterWin : {10, 11, 12, 13}) {
    EXPECT_TRUE(shell::Prefs().SetInt("PlayerLevel", levelAfterWin).ok());
    gold.RegisterWin();
    seen.push_back(gold.GetStreak());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
  gold.RegisterLose();
  EXPECT_EQ(gold.GetStreak(), 0);
  EXPECT_TRUE(shell::Prefs().SetInt("PlayerLevel", 9).ok());
  gold.RegisterWin();
  EXPECT_EQ(gold.GetStreak(), 0);
  EXPECT_EQ(gold.GetGoldCellCountForLevel(9), 0);
}

TEST_F(ProgressionModels, BoosterStreakCountsFromLevelTwentyAndResetsOnlyPastItsFirstBonus) {
  world.CreateObject("LevelMgr").AddComponent<match::LevelMgr>();
  auto& streak = Make<BoosterStreakMgr>();
  const auto at = [&](int level) { EXPECT_TRUE(shell::Prefs().SetInt("PlayerLevel", level).ok()); };
  at(19);
  streak.RegisterWin();
  EXPECT_EQ(streak.GetStreak(), 0);
  at(20);
  streak.RegisterWin();
  EXPECT_EQ(streak.GetStreak(), 1);
  streak.SetStreak(7);
  streak.RegisterLose();  // at level 20 a loss never resets
  EXPECT_EQ(streak.GetStreak(), 7);
  at(21);
  streak.SetStreak(4);
  streak.RegisterLose();
  EXPECT_EQ(streak.GetStreak(), 4);
  streak.SetStreak(5);
  streak.RegisterLose();
  EXPECT_EQ(streak.GetStreak(), 0);
  streak.SetStreak(-3);
  EXPECT_EQ(streak.GetStreak(), 0);
}

TEST_F(ProgressionModels, BoosterStreakBonusesPastTheirThresholdsCountAsTaken) {
  EXPECT_TRUE(shell::Prefs().SetInt(BoosterStreakMgr::StreakKey, 7).ok());
  auto& streak = Make<BoosterStreakMgr>();
  EXPECT_TRUE(streak.FirstBonusTaken);
  EXPECT_FALSE(streak.SecondBonusTaken);
  EXPECT_EQ(streak.GetStreak(), 7);
}

TEST_F(ProgressionModels, AFreshLoadoutIsFifteenPawnsAndTheTutorialIsPending) {
  auto& upgrades = Make<ChessUpgradeMgr>();
  EXPECT_EQ(upgrades.GetChessArray(), Loadout{});
  for (const std::string& name : upgrades.GetChessArrayString()) EXPECT_EQ(name, "pawn");
  EXPECT_TRUE(upgrades.NeedTutorial());
  EXPECT_TRUE(shell::Prefs().SetInt(ChessUpgradeMgr::CollectionTutorialKey, 1).ok());
  EXPECT_FALSE(upgrades.NeedTutorial());
}

}  // namespace
}  // namespace progression
