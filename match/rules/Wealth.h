#pragma once

#include <cstdint>

#include "match/rules/MoneyMath.h"

namespace match::rules {

// The player's lasting money: everything ever won (net worth) and what was
// spent from it (used cash). Free cash, their difference, may fall below zero;
// callers that spend check it first. Sums stop at the 64-bit limits.
struct Wealth {
  std::int64_t totalNetWorth = 0;
  std::int64_t usedCash = 0;

  std::int64_t FreeCash() const { return SaturatingSub(totalNetWorth, usedCash); }
  void AddScore(std::int64_t value) { totalNetWorth = SaturatingAdd(totalNetWorth, value); }
  void UseCash(std::int64_t value) { usedCash = SaturatingAdd(usedCash, value); }
  // A lost stake: only a positive part handed back counts.
  void LoseBet(std::int64_t returned) {
    if (returned > 0) usedCash = SaturatingSub(usedCash, returned);
  }
  // A won stake: the winnings join the net worth and the stake is handed back.
  void WinBet(std::int64_t bet, std::int64_t winAmount) {
    totalNetWorth = SaturatingAdd(totalNetWorth, winAmount);
    usedCash = SaturatingSub(usedCash, bet);
  }
};

}  // namespace match::rules
