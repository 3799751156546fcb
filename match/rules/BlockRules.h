#pragma once

#include <cstdint>

#include "board/rules/OperationType.h"
#include "match/rules/RandomSource.h"

namespace match::rules {

// Only Divide and Steal can be blocked, by the side that would lose money.
constexpr bool IsBlockable(board::OperationType operation) {
  return operation == board::OperationType::Divide || operation == board::OperationType::Steal;
}

// What the block offer tells the human they are about to lose from a stack of
// `victimStack`: for Divide by n the part the division takes (V - V / n; a
// divisor of 0 takes everything), for Steal s x V / 100 in single precision.
// Kept within 32 bits (the offer's text is a 32-bit number).
std::int32_t AmountAtRisk(board::OperationType operation, float value, std::int64_t victimStack);

// The bot's answer to a human Divide or Steal. `totalBlock` is the saved count
// after this placement was added to it: the bot never blocks the first two;
// later it never blocks while its stack is larger than the human's, and
// otherwise blocks when an integer drawn from 0..99 is above 60.
bool BotBlocks(int totalBlock, std::int64_t botStack, std::int64_t humanStack, RandomSource& random);

// How a press of the block button is paid, tried in this order.
enum class BlockPayment { Free, Booster, Coins, Shop };
BlockPayment ChooseBlockPayment(bool canUseFree, int blockBoosters, std::int64_t coins, int price);

// The price badge the offer shows; after the shop closes the free badge never shows.
enum class BlockBadge { Free, Owned, Price };
BlockBadge ChooseBlockBadge(bool canUseFree, int blockBoosters);

// The countdown of an offer: 8 s until the first offer has been shown, then 4 s.
constexpr float BlockOfferSeconds(bool firstTime) { return firstTime ? 8.0f : 4.0f; }
// One free block waits for a booster win streak above 9 at the start of a bot match.
constexpr bool EarnsFreeBlock(int boosterStreak) { return boosterStreak > 9; }

}  // namespace match::rules
