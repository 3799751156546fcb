/*
 * Deals boards from small in-memory recipes and checks the dealing rules of SetOperations:
 * determinism, attacks, gold streak, multiply cap, hidden centers, value bands and recipe choice.
 * A test builds a recipe list, deals with a LevelParams of zero-based level number, streak and
 * online flag, and then reads the board back. Where the position of a deal matters, it walks the
 * returned order, because the shuffle scatters neighbouring deals over the board. RecipeRules
 * switches single rules off to show what each one changes.
 */
#include "board/rules/SetOperations.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "board/rules/tests/RecipeFixture.h"

namespace board {
namespace {

using testing::CountOf;
using testing::Recipe;
using testing::Recipes;
using enum OperationType;
using enum CenterStrength;

// Drops the returned order; tests that need to know which center was dealt when call SetOperations
// themselves.
Board Build(const LevelRecipes& levels, LevelParams params, RecipeRules rules = {}) {
  Board board;
  SetOperations(board, levels, params, rules);
  return board;
}

// Values are compared exactly, without a tolerance, because two deals of one level must make
// identical draws.
void ExpectSameDeal(const Board& a, const Board& b) {
  for (int c = 0; c < a.GetLattice().CenterCount(); ++c) {
    EXPECT_EQ(a.Operation(c), b.Operation(c)) << c;
    EXPECT_EQ(a.Strength(c), b.Strength(c)) << c;
    EXPECT_EQ(a.Value(c), b.Value(c)) << c;
    EXPECT_EQ(a.IsHidden(c), b.IsHidden(c)) << c;
  }
}

// Holds one recipe, so any level number selects it and differences between two boards come from
// the number or the streak, not from the recipe. It is built once, on first use.
const LevelRecipes& Everything() {
  static const LevelRecipes levels =
      Recipes({Recipe({Add, Multiply, Steal, Divide, AdditionalChess},
                      {{Low, 4}, {Medium, 6}, {High, 2}, {ExtraHigh, 2}}, true)});
  return levels;
}

TEST(SetOperations, SameLevelAlwaysDealsTheSameBoard) {
  for (const LevelParams params :
       {LevelParams{0, 0, false}, LevelParams{14, 2, false}, LevelParams{537, 3, true}}) {
    ExpectSameDeal(Build(Everything(), params), Build(Everything(), params));
  }
  // And the level number matters.
  const Board a = Build(Everything(), {3, 0, false});
  // Numbers 3 and 4 share the recipe, but 3 is odd and gets an extra piece while 4 gets none, so
  // the boards must differ in at least that center.
  const Board b = Build(Everything(), {4, 0, false});
  int differences = 0;
  for (int c = 0; c < 54; ++c) differences += a.Operation(c) != b.Operation(c) || a.Value(c) != b.Value(c);
  EXPECT_GT(differences, 0);
}

TEST(SetOperations, ReturnsEveryCenterOnceInItsShuffledOrder) {
  Board board;
  const CenterList order = SetOperations(board, Everything(), {5, 0, false});
  ASSERT_EQ(order.Size(), 54);
  CenterSet seen;
  for (int c : order) seen.Insert(c);
  // The set keeps one entry per center, so 54 entries from an order of 54 rule out a repeated
  // center.
  EXPECT_EQ(seen.Count(), 54);
  // The attacks come first in that order.
  EXPECT_TRUE(board.Operation(order[0]) == Divide || board.Operation(order[0]) == Steal);
}

TEST(SetOperations, ExtraPieceOnlyOnOddLevelNumbers) {
  const auto levels = Recipes({Recipe({Add, Multiply, AdditionalChess}, {{Medium, 4}})});
  EXPECT_EQ(CountOf(Build(levels, {0, 0, false}), AdditionalChess), 0);  // the player's level 1
  EXPECT_EQ(CountOf(Build(levels, {1, 0, false}), AdditionalChess), 1);  // level 2
  // Number 2 is even and would get no extra piece; with the rule switched off it gets one.
  EXPECT_EQ(CountOf(Build(levels, {2, 0, false}, {.extraPieceOnOddLevelsOnly = false}), AdditionalChess), 1);
}

TEST(SetOperations, AttacksFollowTheListedOperations) {
  const auto both = Recipes({Recipe({Add, Steal, Divide}, {{Medium, 3}})});
  for (int p = 0; p < 60; ++p) {
    const Board board = Build(both, {p, 0, false});
    const int divides = CountOf(board, Divide), steals = CountOf(board, Steal);
    // The total is fixed at three and the level number decides which attack gets two. When one
    // kind is listed alone the total is not made up: Steal then gives one and Divide two, as the
    // boards below show.
    EXPECT_EQ(divides + steals, 3) << p;
    EXPECT_TRUE((divides == 2 && steals == 1) || (divides == 1 && steals == 2)) << p;
  }
  const Board stealOnly = Build(Recipes({Recipe({Steal, Add}, {})}), {3, 0, false});
  EXPECT_EQ(CountOf(stealOnly, Steal), 1);
  EXPECT_EQ(CountOf(stealOnly, Divide), 0);
  const Board divideOnly = Build(Recipes({Recipe({Divide, Add}, {})}), {3, 0, false});
  EXPECT_EQ(CountOf(divideOnly, Divide), 2);
  EXPECT_EQ(CountOf(divideOnly, Steal), 0);
  // Attacks are always Low, with their own value ranges.
  for (int c = 0; c < 54; ++c) {
    if (divideOnly.Operation(c) != Divide) continue;
    EXPECT_EQ(divideOnly.Strength(c), Low);
    EXPECT_GE(divideOnly.Value(c), 2.0f);
    EXPECT_LE(divideOnly.Value(c), 4.0f);
  }
}

TEST(SetOperations, GoldStreakSetsTheExtraHighCentersFromLevelTen) {
  const auto levels = Recipes({Recipe({Add, Multiply}, {{ExtraHigh, 5}})});
  Board board;
  // The streak of 2 replaces the group's Count of 5. With no attacks listed, these centers open
  // the order: the first is the Add, the second the Multiply.
  const CenterList order = SetOperations(board, levels, {9, 2, false});  // level 10, streak 2
  EXPECT_EQ(CountOf(board, ExtraHigh), 2);
  EXPECT_EQ(board.Operation(order[0]), Add);
  EXPECT_EQ(board.Value(order[0]), 1000.0f);
  EXPECT_EQ(board.Operation(order[1]), Multiply);
  EXPECT_EQ(board.Value(order[1]), 10.0f);

  // Without a streak, or before level 10, the group deals its own count under the usual rule.
  for (const LevelParams params : {LevelParams{9, 0, false}, LevelParams{8, 3, false}}) {
    Board plain;
    const CenterList plainOrder = SetOperations(plain, levels, params);
    EXPECT_EQ(CountOf(plain, ExtraHigh), 5);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(plain.Operation(plainOrder[j]), j % 2 == 1 ? Multiply : Add) << j;
  }
  // A streak beyond three counts as three, so the board is never asked for more.
  EXPECT_EQ(CountOf(Build(levels, {20, 1000, false}), ExtraHigh), 3);
  EXPECT_EQ(CountOf(Build(levels, {20, 2, false}, {.goldStreakRule = false}), ExtraHigh), 5);
}

TEST(SetOperations, MultipliesAreCappedAtFivePerLevel) {
  Board board;
  const CenterList order =
      SetOperations(board, Recipes({Recipe({Add, Multiply}, {{Medium, 12}})}), {0, 0, false});
  for (int j = 0; j < 12; ++j) {
    // Odd positions become Multiply until five have been dealt. Position 11 would be the sixth and
    // therefore falls back to Add.
    const bool multiply = j == 1 || j == 3 || j == 5 || j == 7 || j == 9;
    EXPECT_EQ(board.Operation(order[j]), multiply ? Multiply : Add) << j;
    EXPECT_EQ(board.Strength(order[j]), Medium);
  }
  EXPECT_EQ(CountOf(board, Multiply), 5);
}

TEST(SetOperations, SingleOperationRecipesDealOnlyAdds) {
  // Level 13 with a streak of 3 would normally give three ExtraHigh centers. With Add as the sole
  // operation the streak rule does not apply, and the group's own 2 stands.
  const Board board =
      Build(Recipes({Recipe({Add}, {{Medium, 4}, {High, 4}, {ExtraHigh, 2}})}), {12, 3, false});
  EXPECT_EQ(CountOf(board, Add), 54);
  EXPECT_EQ(CountOf(board, Medium), 4);
  EXPECT_EQ(CountOf(board, High), 4);
  EXPECT_EQ(CountOf(board, ExtraHigh), 2);
}

TEST(SetOperations, ExtraMoveAndTheRestAsLowAdds) {
  const Board board = Build(Recipes({Recipe({Add, Multiply}, {{Medium, 2}}, true)}), {0, 0, false});
  EXPECT_EQ(CountOf(board, AdditionalMove), 1);
  // 54 centers less the 2 Medium ones: the extra move is itself Low and is counted here beside 51
  // Adds.
  EXPECT_EQ(CountOf(board, Low), 52);
  for (int c = 0; c < 54; ++c) {
    if (board.Operation(c) == AdditionalMove) {
      EXPECT_EQ(board.Value(c), 1.0f);  // no draw
    }
  }
}

TEST(SetOperations, HiddenCentersOnEveryFourthLevelFromFifteen) {
  struct Case {
    int playerLevel;
    int hidden;
  };
  // The numbers are zero-based, so 14, 18 and 102 are levels 15, 19 and 103, all a multiple of
  // four past 15. Levels 11 and 3 fit the same step but come before the start, and level 16 is off
  // the step.
  for (const Case c : {Case{14, 2}, Case{15, 0}, Case{18, 2}, Case{10, 0}, Case{2, 0}, Case{102, 2}}) {
    const Board board = Build(Everything(), {c.playerLevel, 3, false});
    EXPECT_EQ(board.Hidden().Count(), c.hidden) << c.playerLevel;
    for (int h : board.Hidden()) {
      EXPECT_NE(board.Strength(h), ExtraHigh);
      EXPECT_NE(board.Operation(h), AdditionalChess);
    }
  }
  EXPECT_TRUE(Build(Everything(), {14, 0, false}, {.hiddenCenters = false}).Hidden().Empty());
}

TEST(SetOperations, ValuesStayInTheirBands) {
  for (int p = 0; p < 40; ++p) {
    // The remainder runs the streak through 0 to 3 while the level climbs, so the bands are
    // checked both below and above level 10, where the streak begins to matter.
    const Board board = Build(Everything(), {p, p % 4, false});
    for (int c = 0; c < 54; ++c) {
      const float v = board.Value(c);
      const auto in = [&](float lo, float hi) { return v >= lo && v <= hi; };
      switch (board.Operation(c)) {
        case Add:
          switch (board.Strength(c)) {
            case Low:
              EXPECT_TRUE(in(10, 25)) << v;
              break;
            case Medium:
              EXPECT_TRUE(in(50, 150) && static_cast<int>(v) % 10 == 0) << v;
              break;
            case High:
              EXPECT_TRUE(in(250, 500) && static_cast<int>(v) % 50 == 0) << v;
              break;
            case ExtraHigh:
              EXPECT_EQ(v, 1000.0f);
              break;
          }
          break;
        case Multiply:
          switch (board.Strength(c)) {
            case Low: {
              bool match = false;
              // Equality on floats works here only if the dealt value is rounded the same way as n
              // / 10 + 1; n = 3 stands for 1.3. A different order of arithmetic could miss by the
              // last bit.
              for (int n = 1; n <= 9; ++n) match |= v == static_cast<float>(n) / 10.0f + 1.0f;
              EXPECT_TRUE(match) << v;
              break;
            }
            case Medium:
              EXPECT_TRUE(in(2, 4)) << v;
              break;
            case High:
              EXPECT_TRUE(in(5, 8)) << v;
              break;
            case ExtraHigh:
              EXPECT_EQ(v, 10.0f);
              break;
          }
          break;
        case Divide:
          EXPECT_TRUE(in(2, 4)) << v;
          break;
        case Steal:
          EXPECT_TRUE(in(20, 50) && static_cast<int>(v) % 10 == 0) << v;
          break;
        case AdditionalMove:
        case AdditionalChess:
          EXPECT_EQ(v, 1.0f);
          break;
      }
    }
  }
}

TEST(SetOperations, RecipeByLevelOfflineAndLastOnline) {
  // The group sizes serve as labels: one Medium, two Medium or three High centers tell which
  // recipe was dealt.
  const auto levels =
      Recipes({Recipe({Add}, {{Medium, 1}}), Recipe({Add}, {{Medium, 2}}), Recipe({Add}, {{High, 3}})});
  EXPECT_EQ(CountOf(Build(levels, {0, 0, false}), Medium), 1);
  EXPECT_EQ(CountOf(Build(levels, {1, 0, false}), Medium), 2);
  EXPECT_EQ(CountOf(Build(levels, {70, 0, false}), High), 3);    // past the end: the last
  EXPECT_EQ(CountOf(Build(levels, {-4, 0, false}), Medium), 1);  // below the start: the first
  EXPECT_EQ(CountOf(Build(levels, {0, 0, true}), High), 3);      // online: always the last
  EXPECT_EQ(CountOf(Build(levels, {1, 0, true}), High), 3);
}

TEST(SetOperations, ExtremeLevelNumbersWrapTheirSeeds) {
  // Seeds 2P and 3P wrap as 32-bit integers; both peers still agree.
  for (const std::int32_t p : {INT32_MAX, INT32_MIN, INT32_MAX / 2 + 1, -999, 999}) {
    const Board a = Build(Everything(), {p, 3, true});
    ExpectSameDeal(a, Build(Everything(), {p, 3, true}));
    EXPECT_EQ(CountOf(a, Steal) + CountOf(a, Divide), 3);
  }
}

TEST(SetOperations, LogsTheGameLines) {
  std::vector<std::string> lines;
  Board board;
  SetOperations(board, Recipes({Recipe({Add, Multiply}, {{ExtraHigh, 1}})}), {9, 1, false}, {},
                [&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(lines, (std::vector<std::string>{"SetOperations: playerLevel = 9", "enter extra high"}));
}

}  // namespace
}  // namespace board
