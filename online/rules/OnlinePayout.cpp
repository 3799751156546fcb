#include "online/rules/OnlinePayout.h"

#include <algorithm>
#include <limits>

namespace online {
namespace {

// Sums stop at the 64-bit limit instead of wrapping.
std::int64_t Add(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
    return std::numeric_limits<std::int64_t>::max();
  return a + b;
}

}  // namespace

std::int64_t OnlinePayout::FreeCashChange(std::int64_t stake) const {
  return Add(netWorthGain, usedCashReturn) - stake;
}

OnlinePayout PayoutFor(bool won, std::int64_t stake, std::int64_t chip) {
  const std::int64_t bonus = std::max<std::int64_t>(chip, 0);
  const std::int64_t s = std::max<std::int64_t>(stake, 0);
  OnlinePayout payout;
  if (won) {
    payout.winScore = Add(Add(s, s), bonus);
    payout.netWorthGain = payout.winScore - s;
    payout.usedCashReturn = s;
  } else {
    // Never more back than the stake that was lost.
    payout.usedCashReturn = std::min(bonus, s);
  }
  return payout;
}

}  // namespace online
