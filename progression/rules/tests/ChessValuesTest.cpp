/*
 * Checks piece values and prices against tables of inputs and expected results. In merge mode one
 * number from 1 to 12 holds both a kind and its upgrade, with 0 for an empty slot; puzzle mode
 * counts the kinds from 0, so the same number names different pieces in the two modes. The merge
 * price climbs with the halving count that the value tests check on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "progression/rules/ChessPrice.h"
#include "progression/rules/ChessValues.h"

namespace progression {
namespace {

// A pawn jumps from 1 to 3, past its own upgraded value 2. The other rows go up by one, except 12,
// which is the ceiling and stays 12.
TEST(ChessValues, MergingTwoPiecesGivesTheNextValue) {
  struct Case {
    int value;
    int merged;
  };
  // Two pawns make a plain knight, two knights the upgraded knight, and so on up to the upgraded king.
  const Case cases[] = {{1, 3}, {3, 4}, {4, 5}, {5, 6}, {7, 8}, {9, 10}, {10, 11}, {11, 12}, {12, 12}};
  for (const Case& c : cases) EXPECT_EQ(ChessValues::MergedValue(c.value), c.merged) << c.value;
}

TEST(ChessValues, MergeValuesNameTheirKindPoolAndRing) {
  struct Case {
    int value;
    int pool;
    bool ring;
    const char* name;
  };
  // The pool is (value + 1) / 2 in whole numbers, and even values from 2 up carry the ring: 7
  // gives 8 / 2 = 4, and 8 gives 9 / 2 = 4, the same bishop with its ring.
  const Case cases[] = {
      {0, 0, false, "empty"},     {1, 1, false, "pawn"},       {2, 1, true, "pawn_plus"},
      {3, 2, false, "knight"},    {4, 2, true, "knight_plus"}, {5, 3, false, "rook"},
      {6, 3, true, "rook_plus"},  {7, 4, false, "bishop"},     {8, 4, true, "bishop_plus"},
      {9, 5, false, "queen"},     {10, 5, true, "queen_plus"}, {11, 6, false, "king"},
      {12, 6, true, "king_plus"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChessValues::GetNewPoolIndex(c.value), c.pool) << c.value;
    EXPECT_EQ(ChessValues::IsUpgraded(c.value), c.ring) << c.value;
    EXPECT_EQ(ChessValues::Name(LoadoutMode::Merge, c.value), c.name);
  }
  // Out of range means an empty string, unlike 0, whose name is the word "empty".
  EXPECT_EQ(ChessValues::Name(LoadoutMode::Merge, 13), "");
  EXPECT_EQ(ChessValues::Name(LoadoutMode::Merge, -1), "");
}

TEST(ChessValues, PuzzleDigitsNameTheirPiece) {
  const std::vector<std::string> names = {"pawn", "knight", "rook", "bishop", "queen", "king"};
  for (int digit = 0; digit < 6; ++digit) {
    EXPECT_EQ(ChessValues::Name(LoadoutMode::Puzzle, digit), names[static_cast<std::size_t>(digit)]);
  }
  EXPECT_EQ(ChessValues::Name(LoadoutMode::Puzzle, 6), "");
  EXPECT_EQ(ChessValues::Name(LoadoutMode::Puzzle, -3), "");
}

TEST(ChessValues, MergeBonusAndHalvings) {
  EXPECT_EQ(ChessValues::GetMergeBonus(3), 110);
  EXPECT_EQ(ChessValues::GetMergeBonus(11), 150);
  struct Case {
    int v;
    int halvings;
  };
  // Counts how often v can be halved, rounding down, before it reaches 1: 7 goes to 3 and then 1,
  // so 2. Zero has no logarithm and gives 0.
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {1023, 9}, {1024, 10}};
  for (const Case& c : cases) EXPECT_EQ(ChessValues::BitLog2(c.v), c.halvings) << c.v;
}

TEST(ChessValues, WeakestIsTheLowestValueInTheLowestSlot) {
  // The result is a slot index, not a value: the lowest value 1 sits in slots 1 and 3, and slot 1
  // wins. With no slots there is no index, hence -1.
  EXPECT_EQ(ChessValues::Weakest(std::vector<int>{3, 1, 4, 1, 5}), 1);
  EXPECT_EQ(ChessValues::Weakest(std::vector<int>{}), -1);
  EXPECT_TRUE(ChessValues::HasMergeablePair(std::vector<int>{0, 3, 5, 3}));
  EXPECT_FALSE(ChessValues::HasMergeablePair(std::vector<int>{0, 0, 1, 3, 5}));  // empty slots never pair
}

TEST(ChessPrice, MergeModePriceDoublesTheRunOfEachStep) {
  struct Case {
    int bought;
    int price;
  };
  // The price is 1000 + 3500 times the halvings of bought + 1. After 6 purchases 7 halves twice,
  // giving 8000; after 7 purchases 8 halves three times, giving 11500.
  const Case cases[] = {{0, 1000}, {1, 4500},  {2, 4500},   {3, 8000},
                        {6, 8000}, {7, 11500}, {14, 11500}, {15, 15000}};
  for (const Case& c : cases) EXPECT_EQ(ChessPrice::Of(LoadoutMode::Merge, c.bought), c.price) << c.bought;
  // Adding one to this counter in a 32-bit int would overflow. Counted wider it is 2 to the power
  // 31, which halves 31 times and gives 109500.
  EXPECT_EQ(ChessPrice::Of(LoadoutMode::Merge, 2147483647),
            1000 + 3500 * 31);  // a saved counter at its limit
}

TEST(ChessPrice, PuzzleModePriceIsTheCounterTimesTenThousand) {
  EXPECT_EQ(ChessPrice::Of(LoadoutMode::Puzzle, 1), 10000);
  EXPECT_EQ(ChessPrice::Of(LoadoutMode::Puzzle, 3), 30000);
  // The product would be 10000000000, so the price stops at the largest 32-bit int instead of
  // wrapping round.
  EXPECT_EQ(ChessPrice::Of(LoadoutMode::Puzzle, 1000000), 2147483647);
}

}  // namespace
}  // namespace progression
