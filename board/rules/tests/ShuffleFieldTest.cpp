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
  EXPECT_GT(changed, 0);
}

TEST(ShuffleField, DealsInTheOrderOfAscendingKeys) {
  // One key per open visible center, drawn in board order; the deal sorted by
  // key (ties keep board order) goes back onto those centers in board order.
  Board board;
  for (int c = 0; c < 54; ++c) board.SetOperation(c, c % 3 ? Add : Multiply, static_cast<float>(c + 1), Low);
  board.MakeHidden(7);
  board.MakeHidden(30);
  board.ApplyLine(5);
  std::vector<int> visible;
  for (int c : board.Centers() - board.Hidden()) visible.push_back(c);
  const Board before = board;

  Random keysOf(2024);
  std::vector<std::int32_t> keys;
  for (std::size_t i = 0; i < visible.size(); ++i) keys.push_back(keysOf.Next());
  std::vector<std::size_t> sorted(visible.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

  Random random(2024);
  const auto result = ShuffleField(board, random);
  ASSERT_EQ(result.size(), visible.size());
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const int from = visible[sorted[i]];
    EXPECT_EQ(result[i].center, visible[i]);
    EXPECT_EQ(board.Value(visible[i]), before.Value(from)) << i;
    EXPECT_EQ(board.Operation(visible[i]), before.Operation(from)) << i;
  }
}

TEST(ShuffleField, LowMultiplyKeepsItsFraction) {
  Board board;
  for (int c = 0; c < 54; ++c) board.SetOperation(c, Add, 10.0f, Low);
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
  EXPECT_TRUE(ShuffleField(board, random).empty());
  for (int c = 0; c < 54; ++c) EXPECT_EQ(board.Value(c), before.Value(c));
}

}  // namespace
}  // namespace board
