/*
 * Fixes the edge behavior of the money arithmetic: float conversions, saturating 64-bit sums and
 * products, and the stack operations for multiplying, stealing and dividing. Results that leave
 * the integer range stop at its nearest end instead of wrapping, and fractions are cut toward
 * zero.
 */
#include "match/rules/MoneyMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace match::rules {
namespace {

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

TEST(MoneyMath, FloatsTruncateTowardZeroAndClampAtTheEnds) {
  EXPECT_EQ(ToInt32(2.9f), 2);
  EXPECT_EQ(ToInt32(-2.9f), -2);
  EXPECT_EQ(ToInt32(3e9f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ToInt32(-3e9f), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ToInt32(2147483648.0f), std::numeric_limits<std::int32_t>::max());  // 2^31 is just out of range
  EXPECT_EQ(ToInt32(-2147483648.0f), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ToInt64(1e19f), kMax64);
  EXPECT_EQ(ToInt64(-1e19f), kMin64);
  // This float is exactly 2^63, one more than the largest 64-bit value.
  EXPECT_EQ(ToInt64(9223372036854775808.0f), kMax64);
  // NaN has no nearest end to clamp to, so it becomes 0.
  EXPECT_EQ(ToInt32(std::nanf("")), 0);
  EXPECT_EQ(ToInt64(std::numeric_limits<float>::infinity()), kMax64);
}

TEST(MoneyMath, SumsAndProductsStopAtTheLimits) {
  EXPECT_EQ(SaturatingAdd(kMax64 - 1, 5), kMax64);
  EXPECT_EQ(SaturatingAdd(kMin64 + 1, -5), kMin64);
  EXPECT_EQ(SaturatingSub(kMin64 + 1, 5), kMin64);
  // Negating kMin64 and adding would itself overflow, so subtraction needs its own check.
  EXPECT_EQ(SaturatingSub(5, kMin64), kMax64);
  EXPECT_EQ(SaturatingMul(kMax64 / 2, 3), kMax64);
  EXPECT_EQ(SaturatingMul(kMax64 / 2, -3), kMin64);
  EXPECT_EQ(SaturatingAdd(40, 2), 42);
}

TEST(MoneyMath, StackArithmetic) {
  // The stack passes through single precision: 16,777,217 is not a float.
  EXPECT_EQ(MultiplyStack(16'777'217, 3.0f), 50'331'648);
  EXPECT_EQ(MultiplyStack(1'500'000'000, 2.0f), 3'000'000'000);
  EXPECT_EQ(MultiplyStack(kMax64, 1.1f), kMax64);
  EXPECT_EQ(StealAmount(30.0f, 90), 27);
  EXPECT_EQ(StealAmount(20.0f, 4), 0);
  // Half of 7 is 3.5, and the fraction is dropped.
  EXPECT_EQ(StealAmount(50.0f, 7), 3);
  EXPECT_EQ(DivideStack(100, 3), 33);
  EXPECT_EQ(DivideStack(-100, 3), -33);
  EXPECT_EQ(DivideStack(100, 0), 0);
  // The true quotient is 2^63, which does not fit. In C++ the plain division would be undefined.
  EXPECT_EQ(DivideStack(kMin64, -1), kMax64);
}

}  // namespace
}  // namespace match::rules
