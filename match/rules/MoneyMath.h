#pragma once

#include <cstdint>

namespace match::rules {

// Money is signed 64-bit; operation values are single-precision floats. A
// float becomes an integer by truncation toward zero, and a value beyond the
// target's range becomes the nearest end of that range, so money never wraps.

std::int32_t ToInt32(float value);  // NaN gives 0
std::int64_t ToInt64(float value);  // NaN gives 0

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b);
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b);

// The stack times the factor, both in single precision, then back to 64 bits:
// 16,777,217 x 3 gives 50,331,648 because the stack itself passes through float.
std::int64_t MultiplyStack(std::int64_t stack, float factor);
// The share of the victim's stack a Steal of `percent` takes: (percent / 100) x stack in float.
std::int64_t StealAmount(float percent, std::int64_t victimStack);
// Integer division toward zero; a divisor of 0 leaves nothing.
std::int64_t DivideStack(std::int64_t stack, std::int64_t divisor);

}  // namespace match::rules
