#include "board/rules/Random.h"

#include <gtest/gtest.h>

#include <climits>

namespace board {
namespace {

TEST(Random, CheckValuesOfSeedsZeroAndOne) {
  Random zero(0);
  EXPECT_EQ(zero.Next(), 1559595546);
  EXPECT_EQ(zero.Next(), 1755192844);
  EXPECT_EQ(zero.Next(), 1649316166);
  Random one(1);
  EXPECT_EQ(one.Next(), 534011718);
  EXPECT_EQ(one.Next(), 237820880);
  EXPECT_EQ(one.Next(), 1002897798);
}

TEST(Random, NegativeSeedsUseTheirMagnitude) {
  Random negative(-1), positive(1);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(negative.Next(), positive.Next());
  // The one seed without a magnitude in range counts as the largest.
  Random lowest(INT32_MIN), highest(INT32_MAX);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(lowest.Next(), highest.Next());
}

TEST(Random, RangedDrawsStayInRange) {
  Random random(12345);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Next(10, 26);
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 26);
    sawLow |= v == 10;
    sawHigh |= v == 25;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(random.Next(7, 7), 7);
  EXPECT_EQ(random.Next(9, 3), 9);  // an inverted range gives its lower end, never garbage
}

TEST(Random, EveryValidRangedDrawAdvancesTheSequence) {
  // An empty range still uses up one raw value; an inverted one uses none.
  Random reference(0), empty(0), inverted(0);
  const std::int32_t first = reference.Next();
  const std::int32_t second = reference.Next();
  EXPECT_EQ(empty.Next(7, 7), 7);
  EXPECT_EQ(empty.Next(), second);
  EXPECT_EQ(inverted.Next(9, 3), 9);
  EXPECT_EQ(inverted.Next(), first);
}

TEST(Random, RangedDrawScalesTheRawValue) {
  // Next(a, b) is a + trunc(raw / MBIG * (b - a)) in double.
  Random raw(0), ranged(0);
  for (int i = 0; i < 50; ++i) {
    const double sample = raw.Next() * (1.0 / 2147483647.0);
    EXPECT_EQ(ranged.Next(-5, 1000), -5 + static_cast<int>(sample * 1005.0));
  }
}

}  // namespace
}  // namespace board
