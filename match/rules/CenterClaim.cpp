/*
 * Stack arithmetic for claimed centers and the final take-over.
 */
#include "match/rules/CenterClaim.h"

#include "match/rules/MoneyMath.h"

namespace match::rules {

// Effect 100 with value 3 gives 30; a Divide's negative effect gives a negative bonus.
std::int64_t PieceBonus(std::int64_t effect, int pieceValue) {
  return ToInt64(static_cast<float>(SaturatingMul(effect, pieceValue)) * 0.1f);
}

std::int64_t StackAfterTakeOver(std::int64_t taker, std::int64_t taken) {
  return SaturatingAdd(taker, taken);
}

}  // namespace match::rules
