/*
 * Stateless decisions around blocking a Divide or Steal: the loss to quote, whether the bot
 * blocks, how a press is paid and which badge is shown. Payment and badge test the free block and
 * then the boosters in the same order, so a change to one belongs in the other too.
 */
#include "match/rules/BlockRules.h"

#include <algorithm>
#include <limits>

#include "match/rules/MoneyMath.h"

namespace match::rules {

namespace {

std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t AmountAtRisk(board::OperationType operation, float value, std::int64_t victimStack) {
  if (operation == board::OperationType::Divide) {
    const std::int64_t divisor = ToInt32(value);
    return Clamp32(SaturatingSub(victimStack, DivideStack(victimStack, divisor)));
  }
  if (operation == board::OperationType::Steal)
    return ToInt32(value * static_cast<float>(victimStack) / 100.0f);
  return 0;
}

bool BotBlocks(int totalBlock, std::int64_t botStack, std::int64_t humanStack, RandomSource& random) {
  if (totalBlock < 3) return false;
  // Equal stacks do not stop here; they still go on to the draw.
  if (botStack > humanStack) return false;
  // The values 61 to 99 block, 39 in 100. The draw comes last, so the refusals above use up no
  // random number.
  return random.Range(0, 100) > 60;
}

BlockPayment ChooseBlockPayment(bool canUseFree, int blockBoosters, std::int64_t coins, int price) {
  if (canUseFree) return BlockPayment::Free;
  if (blockBoosters >= 1) return BlockPayment::Booster;
  if (coins >= price) return BlockPayment::Coins;
  return BlockPayment::Shop;
}

BlockBadge ChooseBlockBadge(bool canUseFree, int blockBoosters) {
  if (canUseFree) return BlockBadge::Free;
  return blockBoosters >= 1 ? BlockBadge::Owned : BlockBadge::Price;
}

}  // namespace match::rules
