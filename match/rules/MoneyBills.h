#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace match::rules {

// The notes a money stack is built from, by denomination level. There is no
// 200 and no 2000: after 100 come 500 and 1000.
inline constexpr std::array<std::int64_t, 22> kBills = {
    1,        2,        5,         10,        20,         50,        100,     500,
    1000,     5000,     10000,     50000,     100000,     500000,    1000000, 5000000,
    10000000, 50000000, 100000000, 500000000, 1000000000, 5000000000};

// The most notes a pile holds: ten of each denomination.
inline constexpr int kMaxBills = 10 * static_cast<int>(kBills.size());

// The denomination level of each note of a pile showing `value`, bottom first:
// up to ten notes of every level from the smallest while they fit, then each
// note from the top down rises one level when the larger note still fits. The
// notes never add up to more than the value; below 1 there is no note.
void CalcBillsValues(std::int64_t value, std::vector<int>& levels);

// The level of the denomination equal to `amount`; 0 when none is.
int GetValueToLevel(std::int64_t amount);
// The note material of a level by band: 0 below 2, 1 for 2 and 3, level - 2 up
// to 11, then 10.
int GetFLevel(int level);
// What MoneyStack.Set stores: the value, but never less than 1.
constexpr std::int64_t StackSetValue(std::int64_t value) { return value < 2 ? 1 : value; }

}  // namespace match::rules
