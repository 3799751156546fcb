/*
 * Converts and combines money so that a result out of range stops at the nearest limit instead of
 * wrapping. MultiplyStack and StealAmount go through float and back by ToInt64, while the integer
 * operations detect overflow with compiler builtins and pick the limit from the operands' signs.
 */
#include "match/rules/MoneyMath.h"

#include <cmath>
#include <limits>

namespace match::rules {

namespace {

template <class Int>
Int Truncate(float value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  // Both limits are powers of two (or one less), so the float bounds are exact.
  constexpr float upper = -static_cast<float>(std::numeric_limits<Int>::min());  // 2^(bits-1)
  if (value >= upper) return std::numeric_limits<Int>::max();
  if (value <= -upper) return std::numeric_limits<Int>::min();
  return static_cast<Int>(value);
}

}  // namespace

std::int32_t ToInt32(float value) { return Truncate<std::int32_t>(value); }
std::int64_t ToInt64(float value) { return Truncate<std::int64_t>(value); }

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both signs agree, so b alone tells the direction.
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  // Subtracting a negative b can only overflow upward, a positive one only downward.
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max()
                            : std::numeric_limits<std::int64_t>::min();
}

std::int64_t MultiplyStack(std::int64_t stack, float factor) {
  return ToInt64(static_cast<float>(stack) * factor);
}

std::int64_t StealAmount(float percent, std::int64_t victimStack) {
  return ToInt64(percent / 100.0f * static_cast<float>(victimStack));
}

std::int64_t DivideStack(std::int64_t stack, std::int64_t divisor) {
  if (divisor == 0) return 0;
  // The lowest 64-bit value divided by -1 does not fit, so the negation saturates instead.
  if (divisor == -1) return SaturatingSub(0, stack);
  return stack / divisor;
}

}  // namespace match::rules
