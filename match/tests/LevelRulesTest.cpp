/*
 * Pins the static rules that turn a level number into a starting stack, a player count, a first
 * mover and a move count. No world or saved level is needed.
 */
#include <gtest/gtest.h>

#include "match/LevelMgr.h"
#include "match/TwoPlayersGameMgr.h"

namespace match {
namespace {

TEST(LevelRules, InitialStackByLevel) {
  // Up to 10 the stack equals the level; after that it is the next ten above, so 19 gives 20 but
  // 20 gives 30. From 90 on it stays at 100.
  const std::pair<int, int> cases[] = {{1, 1},   {9, 9},   {10, 10},  {11, 20},  {19, 20},
                                       {20, 30}, {89, 90}, {90, 100}, {250, 100}};
  for (const auto& [level, stack] : cases) EXPECT_EQ(LevelMgr::InitialStackMultFor(level), stack) << level;
}

TEST(LevelRules, PlayersCountAndFirstMover) {
  EXPECT_EQ(LevelMgr::PlayersCountFor(9), 2);
  EXPECT_EQ(LevelMgr::PlayersCountFor(10), 3);
  EXPECT_EQ(LevelMgr::PlayersCountFor(13), 3);
  EXPECT_EQ(LevelMgr::PlayersCountFor(14), 2);
  EXPECT_EQ(LevelMgr::FirstMovePlayerIdFor(1), 0);
  EXPECT_EQ(LevelMgr::FirstMovePlayerIdFor(4), 1);
  EXPECT_EQ(LevelMgr::FirstMovePlayerIdFor(7), 1);
  EXPECT_EQ(LevelMgr::FirstMovePlayerIdFor(8), 0);
}

TEST(LevelRules, LevelMovesOfTheGameStartedEvent) {
  EXPECT_EQ(TwoPlayersGameMgr::LevelMoves(0), 0);
  EXPECT_EQ(TwoPlayersGameMgr::LevelMoves(1), 5);
  EXPECT_EQ(TwoPlayersGameMgr::LevelMoves(2), 10);
  EXPECT_EQ(TwoPlayersGameMgr::LevelMoves(9), 10);
  EXPECT_EQ(TwoPlayersGameMgr::LevelMoves(10), 15);
}

}  // namespace
}  // namespace match
