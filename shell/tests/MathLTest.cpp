/*
 * Pins the numeric results of MathL and the element orders produced by MArrays against values
 * worked out by hand. The interpolation cases run through one table, with NaN and infinite factors
 * checked after it because they need no rounding. The expected orders of the longer shuffles
 * depend on the engine's shared generator, so each of those is seeded right before its shuffle; a
 * change in the number or order of draws breaks them.
 */
#include "shell/utilities/MathL.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/math/Random.h"
#include "shell/utilities/MArrays.h"

using shell::MArrays;
using shell::MathL;

TEST(MathL, LerpToLongRoundsTiesToEvenAndStaysExact) {
  struct Case {
    int64_t a;
    int64_t b;
    float t;
    int64_t expected;
  };
  // 16777217 is the smallest positive integer a float cannot hold, which makes it the shortest
  // span that reveals a detour through float.
  const int64_t big = (int64_t{1} << 24) + 1;
  // Halfway results go to the even neighbour: 0 to 5 gives 2.5 and so 2, 0 to 3 gives 1.5 and also
  // 2. Rounding halves up would turn the first row into 3.
  const Case cases[] = {
      {0, 5, 0.5f, 2},
      {0, 3, 0.5f, 2},
      {1, 4, 0.5f, 2},
      {0, 10, 0.0f, 0},
      {0, 10, 1.0f, 10},
      {0, big, 1.0f, big},  // single precision would give 2^24
      {1'000'000'007, 3'000'000'011, 1.0f, 3'000'000'011},
      {5'000'000'000'000, 5'000'000'000'100, 0.25f, 5'000'000'000'025},
      {100, 0, 0.5f, 50},
      {0, 100, 1.5f, 150},  // t is not clamped
      {0, 100, -0.5f, -50},
      {LLONG_MIN, LLONG_MAX, 1.0f, LLONG_MAX},  // span beyond 64 bits
      {0, LLONG_MAX, 4.0f, LLONG_MAX},          // pinned at the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(MathL::LerpToLong(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
  // A NaN factor yields the start value instead of an undefined float-to-integer conversion.
  EXPECT_EQ(MathL::LerpToLong(7, 9, std::nanf("")), 7);
  const float infinity = std::numeric_limits<float>::infinity();
  // The span is 0 here, and 0 times infinity is NaN, so equal ends must give the start and not a
  // 64-bit limit.
  EXPECT_EQ(MathL::LerpToLong(5, 5, infinity), 5);
  EXPECT_EQ(MathL::LerpToLong(5, 5, -infinity), 5);
  EXPECT_EQ(MathL::LerpToLong(0, 3, infinity), LLONG_MAX);
  EXPECT_EQ(MathL::LerpToLong(0, 3, -infinity), LLONG_MIN);
}

TEST(MathL, SmallHelpers) {
  EXPECT_EQ(MathL::Abs(-5), 5);
  // The magnitude of LLONG_MIN is 2^63, one more than int64_t holds, so Abs saturates.
  EXPECT_EQ(MathL::Abs(LLONG_MIN), LLONG_MAX);
  EXPECT_EQ(MathL::SignToInt(0), 0);
  EXPECT_EQ(MathL::SignToInt(-9), -1);
  EXPECT_EQ(MathL::SignToInt(LLONG_MAX), 1);
  EXPECT_EQ(MathL::Max(3, -4), 3);
  EXPECT_EQ(MathL::Min(3, -4), -4);
}

TEST(MArrays, PermutationsAndShuffles) {
  EXPECT_TRUE(MArrays::IsIdentity(std::vector<int>{}));
  EXPECT_TRUE(MArrays::IsIdentity(MArrays::GetPermutation(5)));
  EXPECT_FALSE(MArrays::IsIdentity(std::vector<int>{1, 0}));
  EXPECT_TRUE(MArrays::GetPermutation(0).empty());
  EXPECT_EQ(MArrays::Max(std::vector<int>{3, 9, -2}), 9);
  // An empty input gives INT_MIN, which a caller cannot tell from a vector whose largest element
  // is INT_MIN.
  EXPECT_EQ(MArrays::Max(std::vector<int>{}), INT_MIN);

  std::vector<int> none;
  MArrays::Shuffle(none);
  EXPECT_TRUE(none.empty());
  std::vector<int> one{42};
  MArrays::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{42});

  // The walk of the rules (element i swaps with one drawn from [0, i]) over
  // the engine's generator seeded 1234, worked out by hand from the
  // generator's documented steps (xorshift128, draws mapped as
  // (raw * span) >> 32): the swaps are with 0, 1, 2, 1, 4, 1, 3, 3, 4, 3.
  engine::Random::InitState(1234);
  std::vector<int> first = MArrays::GetPermutation(10);
  MArrays::Shuffle(first);
  // Traced: i = 3 with 1 gives 0 3 2 1, i = 5 with 1 brings 5 to index 1, and the last swap, i = 9
  // with 3, puts 9 at index 3 and 7 at the end.
  EXPECT_EQ(first, (std::vector<int>{0, 5, 2, 9, 8, 3, 1, 6, 4, 7}));
  engine::Random::InitState(77);
  std::vector<std::string> words{"a", "b", "c", "d", "e"};
  MArrays::Shuffle(words);
  EXPECT_EQ(words, (std::vector<std::string>{"a", "d", "c", "b", "e"})) << "any element type, the same walk";
  // Sorting back to 0..9 shows that no element was lost or duplicated.
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, MArrays::GetPermutation(10));
}
