/*
 * Turns an amount into the note levels of a pile with a greedy fill and one upgrade pass, and
 * holds two small level lookups.
 */
#include "match/rules/MoneyBills.h"

namespace match::rules {

void CalcBillsValues(std::int64_t value, std::vector<int>& levels) {
  levels.clear();
  std::int64_t sum = 0;
  for (int level = 0; level < static_cast<int>(kBills.size()); ++level) {
    for (int i = 0; i < 10; ++i) {
      if (sum + kBills[level] > value) continue;
      levels.push_back(level);
      sum += kBills[level];
    }
  }
  constexpr int top = static_cast<int>(kBills.size()) - 1;
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    if (*it >= top) continue;
    // For 19 the fill gives ten 1s and four 2s, 18 in all; only the topmost 1 can rise, which
    // makes 19.
    const std::int64_t rise = kBills[*it + 1] - kBills[*it];
    if (sum + rise > value) continue;
    ++*it;
    sum += rise;
  }
}

int GetValueToLevel(std::int64_t amount) {
  for (int level = 0; level < static_cast<int>(kBills.size()); ++level)
    if (kBills[level] == amount) return level;
  // Level 0 is also the answer for an amount of 1.
  return 0;
}

int GetFLevel(int level) {
  if (level < 2) return 0;
  if (level < 4) return 1;
  if (level < 12) return level - 2;
  return 10;
}

}  // namespace match::rules
