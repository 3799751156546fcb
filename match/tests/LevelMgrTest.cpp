/*
 * Checks how the level manager reads, raises and saves its numbers through the stored preferences.
 * Tests write a raw value first, then act through a manager and read the keys back, so they pin
 * the saved format too.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "match/LevelMgr.h"
#include "shell/saved/Stores.h"

namespace match {
namespace {

class Level : public ::testing::Test {
 protected:
  void SetUp() override { world.System<engine::Prefs>(); }
  LevelMgr& Make() { return world.CreateObject("LevelMgr").AddComponent<LevelMgr>(); }
  engine::World world;
  // Declared after the world, so it is built later and destroyed earlier than the world it refers
  // to.
  engine::World::Scope scope{world};
};

TEST_F(Level, ADamagedStoredLevelIsReadAsTheFirst) {
  const std::pair<int, int> cases[] = {{0, 1}, {-7, 1}, {1, 1}, {12, 12}};
  for (const auto& [stored, read] : cases) {
    EXPECT_TRUE(shell::Prefs().SetInt(LevelMgr::LevelPref, stored).ok());
    EXPECT_EQ(Make().GetLevel(), read) << stored;
  }
}

TEST_F(Level, RisingFromADamagedLevelSavesTheSecond) {
  EXPECT_TRUE(shell::Prefs().SetInt(LevelMgr::LevelPref, -3).ok());
  LevelMgr& level = Make();
  // The rise starts from the level as read, not as stored: -3 reads as 1 and becomes 2.
  level.IncLevel();
  EXPECT_EQ(shell::Prefs().GetInt(LevelMgr::LevelPref, 0), 2);
}

TEST_F(Level, AttemptsAndLossesKeepTheirSavedKeys) {
  EXPECT_TRUE(shell::Prefs().SetInt(LevelMgr::LevelPref, 4).ok());
  LevelMgr& level = Make();
  level.IncAttempt();
  level.IncAttempt();
  level.UpdateTotalLose();
  EXPECT_EQ(shell::Prefs().GetInt("AttemptPref_4", 0), 2);
  EXPECT_EQ(shell::Prefs().GetInt("TotalLose", 0), 1);
  EXPECT_EQ(Make().GetAttempt(), 2);  // a later manager reads the same attempt
  level.IncLevel();
  // The attempt key carries the level number, so level 5 starts from its own, still empty count.
  EXPECT_EQ(level.GetAttempt(), 0);
}

}  // namespace
}  // namespace match
