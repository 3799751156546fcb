/*
 * Pins the per-level match rules and a running cash account with tables of inputs and expected
 * results. The level functions are called without an object, so each row stands alone and streams
 * its level into the failure message. The first-mover table chains three of them: the difficulty
 * check feeds the choice, and an undecided choice falls back to the general rule. The wealth test
 * carries one account through a sequence of calls, so its steps depend on their order.
 */
#include "match/rules/LevelRecord.h"

#include <gtest/gtest.h>

#include <utility>

#include "match/rules/Wealth.h"

namespace match::rules {
namespace {

// Up to 10 the multiplier is the level itself, even for 0 and -3. Above 10 it is the next higher
// ten, capped at 100, so 19 gives 20 but 20 already gives 30.
TEST(LevelRecord, StartingStacksByLevel) {
  const std::pair<int, int> cases[] = {{1, 1},     {9, 9},   {10, 10}, {11, 20},  {19, 20},
                                       {20, 30},   {29, 30}, {89, 90}, {90, 100}, {99, 100},
                                       {250, 100}, {0, 0},   {-3, -3}};
  for (const auto& [level, stack] : cases) EXPECT_EQ(LevelRecord::InitialStackMult(level), stack) << level;
}

TEST(LevelRecord, PiecesDealtByLevel) {
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 5}, {2, 10}, {9, 10}, {10, 15}, {80, 15}};
  for (const auto& [level, pieces] : cases) {
    EXPECT_EQ(LevelRecord::DealtPieces(level, false), pieces) << level;
    // The flag overrides the level: -1 and 0, which otherwise deal nothing, get 15 as well.
    EXPECT_EQ(LevelRecord::DealtPieces(level, true), 15) << level;
  }
}

TEST(LevelRecord, PlayersCountAndFirstMovers) {
  for (const auto& [level, players] : {std::pair{9, 2}, {10, 3}, {11, 2}, {13, 3}, {16, 3}, {17, 2}})
    EXPECT_EQ(LevelRecord::PlayersCount(level), players) << level;
  // In these rows player 1 starts where the level leaves remainder 1 on division by 3 (4, 7, 13),
  // except at level 1.
  for (const auto& [level, first] : {std::pair{1, 0}, {3, 0}, {4, 1}, {5, 0}, {7, 1}, {13, 1}})
    EXPECT_EQ(LevelRecord::FirstMovePlayerId(level), first) << level;
  // The difficulty mode's rule: divisible by 4 or by 3.
  for (const auto& [level, first] : {std::pair{15, 1}, {16, 1}, {17, 0}, {20, 1}, {22, 0}, {24, 1}})
    EXPECT_EQ(LevelRecord::PvPFirstMovePlayerId(level), first) << level;
  // Needs both level 15 or higher and the lowest mask bit: 3 has that bit, 2 does not.
  EXPECT_FALSE(LevelRecord::IsDifficultyOn(14, 1));
  EXPECT_TRUE(LevelRecord::IsDifficultyOn(15, 1));
  EXPECT_TRUE(LevelRecord::IsDifficultyOn(15, 3));
  EXPECT_FALSE(LevelRecord::IsDifficultyOn(15, 2));
}

TEST(LevelRecord, TheBotMatchFirstMoverByLevelAndTheBotsLogicMask) {
  struct Case {
    int level;
    int mask;
    int winnerId;
    int told;   // what the first-move game is told (-1: it decides)
    int first;  // who moves first in the end
  };
  const Case cases[] = {
      {1, 1, -1, 0, 0},   {13, 1, -1, 0, 0},                       // always the player
      {4, 1, -1, -1, 1},  {5, 1, -1, -1, 0},  {7, 0, -1, -1, 1},   // the game's own rule
      {16, 1, -1, 1, 1},  {17, 1, -1, 0, 0},                       // difficulty mode: divisible by 4 or 3
      {16, 0, -1, -1, 1}, {17, 0, -1, -1, 0},                      // mask bit off: the game's rule
      {18, 2, -1, -1, 0}, {20, 3, -1, 1, 1},  {14, 1, -1, -1, 0},  // below 15 no difficulty mode
      {5, 1, 0, 1, 1},    {5, 1, 1, 0, 0},    {13, 1, 0, 0, 0},    // an earlier game's winner
  };
  for (const Case& c : cases) {
    // Levels 1 and 13 yield 0 ahead of the other rules. An earlier winner of 0 hands level 5 to
    // player 1 but leaves 13 unchanged.
    const int told =
        LevelRecord::BotMatchFirstMover(c.level, c.winnerId, LevelRecord::IsDifficultyOn(c.level, c.mask));
    EXPECT_EQ(told, c.told) << c.level << " mask " << c.mask << " winner " << c.winnerId;
    EXPECT_EQ(told == -1 ? LevelRecord::FirstMovePlayerId(c.level) : told, c.first) << c.level;
  }
}

TEST(Wealth, FreeCashIsNetWorthLessUsedCash) {
  Wealth wealth;
  EXPECT_EQ(wealth.FreeCash(), 0);
  wealth.AddScore(500);
  wealth.UseCash(200);
  EXPECT_EQ(wealth.FreeCash(), 300);
  // Bets of zero or less leave the account untouched.
  wealth.LoseBet(0);
  wealth.LoseBet(-5);
  EXPECT_EQ(wealth.FreeCash(), 300);
  wealth.LoseBet(50);
  EXPECT_EQ(wealth.FreeCash(), 350);
  // Both amounts reach free cash: 350 + 1000 + 2000 = 3350.
  wealth.WinBet(1000, 2000);
  EXPECT_EQ(wealth.FreeCash(), 3350);
  wealth.UseCash(5000);
  EXPECT_EQ(wealth.FreeCash(), -1650);  // nothing here stops overspending
}

}  // namespace
}  // namespace match::rules
