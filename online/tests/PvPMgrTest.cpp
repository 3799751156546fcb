/*
 * Checks, over opponents and saved values set up by PvPMgr::Init, how the stored PvP level picks
 * an opponent's name and how the level decides who moves first. The fixture builds a fresh world
 * with its own preferences for each test, so a level or name written in one does not reach the
 * next. Tests write through shell::Prefs() and read back through the manager.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "online/PvPMgr.h"
#include "shell/saved/Stores.h"

namespace online {
namespace {

// The shipped opponents and the page's saved values, in a world of its own.
class PvPMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scope.emplace(world);
    world.System<engine::Prefs>();
    mgr = &world.CreateObject("PvPMgr").AddComponent<PvPMgr>();
    mgr->Init();
  }
  // Agent is static and would otherwise still point at a component of this test's world after that
  // world is destroyed.
  void TearDown() override { PvPMgr::Agent = nullptr; }

  engine::World world;
  // Declared after world, so it is destroyed first and the scope ends while its world still
  // exists.
  std::optional<engine::World::Scope> scope;
  PvPMgr* mgr = nullptr;
};

TEST_F(PvPMgrTest, TheShippedOpponentsFillTheFifteenPlacesThatAreNotPlayer) {
  ASSERT_EQ(mgr->opponents.size(), 23u);
  std::set<std::string> named;
  for (std::size_t i = 0; i < mgr->opponents.size(); ++i)
    if (mgr->opponents[i] != "PLAYER") named.insert(mgr->opponents[i]);
  EXPECT_EQ(named.size(), 15u);
  for (std::size_t i : {2u, 3u, 6u, 12u, 14u, 15u, 16u, 17u}) EXPECT_EQ(mgr->opponents[i], "PLAYER") << i;
  // The default PvP level 1 names the first entry.
  EXPECT_EQ(mgr->GetOpponentName(), mgr->opponents[0]);
}

TEST_F(PvPMgrTest, ADamagedStoredLevelStillNamesAnOpponent) {
  for (int level : {0, -5, -2147483647}) {
    ASSERT_TRUE(shell::Prefs().SetInt(PvPMgr::PVPLevelPref, level).ok());
    EXPECT_FALSE(mgr->GetOpponentName().empty()) << level;
  }
  ASSERT_TRUE(shell::Prefs().SetInt(PvPMgr::PVPLevelPref, 0).ok());
  // Level 1 reads index 0, so level 0 falls one before it and wraps round to the last of the 23
  // entries, index 22.
  EXPECT_EQ(mgr->GetOpponentName(), mgr->opponents[22]);
}

TEST_F(PvPMgrTest, AnEmptyStoredNameReadsAsPlayer) {
  EXPECT_EQ(PvPMgr::GetPlayerName(), "PLAYER");
  PvPMgr::SetPlayerName("ZED");
  EXPECT_EQ(PvPMgr::GetPlayerName(), "ZED");
}

// The opponent moves first (1) at levels divisible by 4 or by 3.
TEST_F(PvPMgrTest, TheOpponentMovesFirstAtLevelsDivisibleByFourOrByThree) {
  const int first[] = {0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1};  // levels 1 to 12
  for (int level = 1; level <= 12; ++level)
    EXPECT_EQ(PvPMgr::GetFirstMovePlayerId(level), first[level - 1]) << level;
  // 24 is divisible by both, 17 and 25 by neither, and 0 leaves no remainder, so it counts as
  // divisible.
  for (const auto& [level, id] : {std::pair{15, 1}, {16, 1}, {17, 0}, {24, 1}, {25, 0}, {0, 1}})
    EXPECT_EQ(PvPMgr::GetFirstMovePlayerId(level), id) << level;
}

}  // namespace
}  // namespace online
