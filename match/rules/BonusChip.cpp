/*
 * Works out the one-off gain from a bonus chip by its operation and, for Add, by the match result.
 */
#include "match/rules/BonusChip.h"

#include "match/rules/MoneyMath.h"

namespace match::rules {

std::int64_t BonusChipAmount(board::OperationType type, std::int32_t multValue, std::int64_t stack,
                             std::int64_t stake, bool onWin) {
  const float mult = static_cast<float>(multValue);
  switch (type) {
    case board::OperationType::Multiply:
      // Only the gain is returned: stack 500 with multValue 3 gives 500 x 2 = 1000.
      return SaturatingMul(stack, static_cast<std::int64_t>(multValue) - 1);
    case board::OperationType::Add:
      return onWin ? ToInt32(mult / 100.0f * static_cast<float>(SaturatingMul(stake, 2)))
                   : ToInt32(static_cast<float>(stake) * mult / 100.0f);
    default:
      return 0;
  }
}

}  // namespace match::rules
