/*
 * Checks that draws can be replayed and that integer, float and shape results keep to their
 * ranges. The generator is one static state shared by all callers, so each test seeds it or sets
 * its state before drawing; that keeps the tests independent of their order and their results
 * repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/math/Random.h"

using engine::Random;

TEST(Random, SeedAndStateReproduceDraws) {
  Random::InitState(42);
  const float first = Random::value();
  // Taken after one draw, so the replay starts in the middle of the sequence, not at the seed.
  const Random::State saved = Random::state();
  const int a = Random::Range(0, 1000);
  const float b = Random::Range(-5.0f, 5.0f);
  Random::SetState(saved);
  EXPECT_EQ(Random::Range(0, 1000), a);
  EXPECT_EQ(Random::Range(-5.0f, 5.0f), b);
  Random::InitState(42);
  EXPECT_EQ(Random::value(), first);
  Random::InitState(43);
  const Random::State other = Random::state();
  Random::InitState(42);
  EXPECT_NE(Random::state(), other);
}

TEST(Random, IntegerRangeExcludesUpperEnd) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  // With 2000 draws over four values, a missing one means that it cannot be drawn.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  // An empty range returns its lower end.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 6), 5);
  for (int i = 0; i < 200; ++i) {
    const int v = Random::Range(3, 0);  // reversed: (0, 3]
    ASSERT_GT(v, 0);
    ASSERT_LE(v, 3);
  }
  for (int i = 0; i < 200; ++i) {
    // The widest span, 2^32 - 1, does not fit in an int, so the width must not be computed in one.
    // The minimum is written as a subtraction because 2147483648 is not an int literal.
    const int v = Random::Range(-2147483647 - 1, 2147483647);
    ASSERT_LT(v, 2147483647);
  }
}

TEST(Random, FloatRangeIncludesBothEnds) {
  // States whose next raw draw has all 23 low bits clear / set: the extreme draws.
  Random::SetState({0, 1, 1, 0});
  EXPECT_EQ(Random::value(), 0.0f);
  Random::SetState({0, 1, 1, 0x7FFFF0});
  EXPECT_EQ(Random::value(), 1.0f);
  Random::SetState({0, 1, 1, 0});
  EXPECT_EQ(Random::Range(2.0f, 3.0f), 2.0f);
  Random::SetState({0, 1, 1, 0x7FFFF0});
  EXPECT_EQ(Random::Range(2.0f, 3.0f), 3.0f);
  Random::InitState(1);
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Range(2.0f, 3.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 3.0f);
  }
}

TEST(Random, FloatRangeEndsAreExactWhereRoundingWouldMissThem) {
  // For these pairs a + (b - a) lands one step beyond b; reversed ranges as well.
  const struct {
    float a, b;
  } cases[] = {{915.779053f, -176.424255f},
               {578.558716f, -555.750916f},
               {-900.093079f, 530.970215f},
               {0.1f, 0.7f},
               {-5.0f, 5.0f}};
  // The two set states force each end exactly; the seeded draws then look for values outside.
  // std::min and std::max allow for reversed pairs.
  for (const auto& c : cases) {
    Random::SetState({0, 1, 1, 0});
    EXPECT_EQ(Random::Range(c.a, c.b), c.a) << c.a << " .. " << c.b;
    Random::SetState({0, 1, 1, 0x7FFFF0});
    EXPECT_EQ(Random::Range(c.a, c.b), c.b) << c.a << " .. " << c.b;
    Random::InitState(11);
    for (int i = 0; i < 500; ++i) {
      const float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, std::min(c.a, c.b));
      ASSERT_LE(v, std::max(c.a, c.b));
    }
  }
}

TEST(Random, InsideUnitShapes) {
  Random::InitState(3);
  for (int i = 0; i < 1000; ++i) {
    // The slack covers rounding in the squared length.
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
  }
}
