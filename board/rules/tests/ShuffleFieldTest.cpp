/*
 * Checks that ShuffleField permutes the deals of the open, visible centers and leaves the rest of
 * the board alone. The tests fill a Board, shuffle it with a fixed seed and compare it with a copy
 * taken before or with known values. They cover the set of moved deals, their exact order, the
 * order of the returned entries, a fractional value and a board with nothing to move.
 */
#include "board/rules/ShuffleField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "board/rules/SetOperations.h"
#include "board/rules/tests/RecipeFixture.h"

namespace board {
namespace {

using enum OperationType;
using enum CenterStrength;

// Sorting drops the positions but keeps duplicates, so two boards compare equal exactly when the
// same deals lie on these centers in some arrangement. A lost or doubled deal changes the list.
std::vector<std::tuple<int, float, int>> Deals(const Board& board, CenterSet centers) {
  std::vector<std::tuple<int, float, int>> deals;
  for (int c : centers)
    deals.emplace_back(static_cast<int>(board.Operation(c)), board.Value(c),
                       static_cast<int>(board.Strength(c)));
  std::sort(deals.begin(), deals.end());
  return deals;
}

TEST(ShuffleField, RedealsOpenVisibleCentersAmongThemselves) {
  Board board;
  SetOperations(board, testing::Recipes({testing::Recipe({Add, Multiply, Steal}, {{Low, 8}, {Medium, 6}})}),
                {18, 0, false});
  board.ApplyLine(0);
  board.ApplyLine(1);
  const Board before = board;
  // Fixed before the shuffle, so both Deals calls below look at the same centers.
  const CenterSet moving = board.Centers() - board.Hidden();
  ASSERT_EQ(board.Hidden().Count(), 2);

  Random random(77);
  const auto result = ShuffleField(board, random);
  EXPECT_EQ(static_cast<int>(result.size()), moving.Count());
  EXPECT_EQ(Deals(board, moving), Deals(before, moving));
  int changed = 0;
  for (int c = 0; c < 54; ++c) {
    if (!moving.Contains(c)) {
      EXPECT_EQ(board.Operation(c), before.Operation(c));
      EXPECT_EQ(board.Value(c), before.Value(c));
    }
    changed += board.Value(c) != before.Value(c);
  }
  // Equal sorted deals would also hold if nothing had moved, so at least one center must show a
  // new value.
  EXPECT_GT(changed, 0);
}

TEST(ShuffleField, DealsInTheOrderOfAscendingKeys) {
  // Center c deals value c + 1 (Multiply every third, Add otherwise); two are
  // hidden and three lines complete Center_0_0. The shuffle with seed 2024
  // re-deals the other 51; the values below, in board order of the re-dealt
  // centers, come from app/tests/golden/board_model.py (the generator of the
  // rules, one key per center in board order, a stable ascending sort).
  Board board;
  for (int c = 0; c < 54; ++c) board.SetOperation(c, c % 3 ? Add : Multiply, static_cast<float>(c + 1), Low);
  board.MakeHidden(7);
  board.MakeHidden(30);
  const Lattice& lattice = board.GetLattice();
  const auto draw = [&](HexCoord a, HexCoord b) {
    return board.CreateLine(*lattice.FindNode(a), *lattice.FindNode(b));
  };
  ASSERT_EQ(draw({-3, 0, 3}, {0, -3, 3}), CenterSet());
  ASSERT_EQ(draw({-3, 0, 3}, {0, 0, 0}), CenterSet());
  ASSERT_EQ(draw({-2, 2, 0}, {-2, -1, 3}), CenterSet(1));  // Center_0_0
  // Center 0 is completed here and 7 and 30 are hidden, which leaves 54 - 3 = 51 centers to move.
  const Board before = board;

  Random random(2024);
  const auto result = ShuffleField(board, random);
  const std::vector<float> expected{6,  22, 45, 48, 15, 25, 18, 27, 29, 26, 2,  33, 46, 51, 43, 36, 49,
                                    47, 44, 7,  28, 11, 38, 34, 24, 13, 16, 21, 39, 4,  54, 5,  35, 32,
                                    40, 12, 14, 19, 3,  17, 37, 53, 41, 23, 9,  30, 10, 20, 52, 50, 42};
  ASSERT_EQ(result.size(), expected.size());
  std::size_t i = 0;
  for (int c = 0; c < 54; ++c) {
    if (c == 0 || c == 7 || c == 30) {
      EXPECT_EQ(board.Value(c), before.Value(c)) << "center " << c << " keeps its deal";
      EXPECT_EQ(board.Operation(c), before.Operation(c)) << c;
      continue;
    }
    // The index i advances only for re-dealt centers, so the result must list them in ascending
    // order: center 1 reads entry 0, center 6 reads entry 5 and center 8 reads entry 6.
    EXPECT_EQ(result[i].center, c);
    EXPECT_EQ(board.Value(c), expected[i]) << "center " << c;
    // Values were dealt as index + 1, so a value names the center it came from. The first entry,
    // 6, comes from center 5 and 5 % 3 = 2 makes it Add; the next, 22, comes from center 21, a
    // multiple of three, so Multiply.
    const int from = static_cast<int>(expected[i]) - 1;
    EXPECT_EQ(board.Operation(c), from % 3 ? Add : Multiply) << "center " << c;
    ++i;
  }
}

TEST(ShuffleField, LowMultiplyKeepsItsFraction) {
  Board board;
  for (int c = 0; c < 54; ++c) board.SetOperation(c, Add, 10.0f, Low);
  // The only fraction among whole numbers: any rounding on the way would turn it into 1 or 2.
  board.SetOperation(5, Multiply, 1.5f, Low);
  Random random(3);
  ShuffleField(board, random);
  int found = 0;
  for (int c = 0; c < 54; ++c) {
    if (board.Operation(c) == Multiply) {
      EXPECT_EQ(board.Value(c), 1.5f);
      ++found;
    }
  }
  // Without this count the test would pass even if the Multiply had vanished, since the check in
  // the loop would not run.
  EXPECT_EQ(found, 1);
}

TEST(ShuffleField, AllHiddenChangesNothing) {
  Board board;
  for (int c = 0; c < 54; ++c) {
    board.SetOperation(c, c % 2 ? Add : Multiply, static_cast<float>(c), Low);
    board.MakeHidden(c);
  }
  const Board before = board;
  Random random(1);
  // With every center hidden no deal may move, so the result has no entries.
  EXPECT_TRUE(ShuffleField(board, random).empty());
  for (int c = 0; c < 54; ++c) EXPECT_EQ(board.Value(c), before.Value(c));
}

}  // namespace
}  // namespace board
