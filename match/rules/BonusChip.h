#pragma once

#include <cstdint>

#include "board/rules/OperationType.h"

namespace match::rules {

// What the post-match bonus chip adds to the player's stack, once: a Multiply
// chip stack x (multValue - 1) in 64 bits; an Add chip a share of the online
// stake, multValue / 100 x (2 x stake) on a win and stake x multValue / 100
// otherwise (single precision, 32 bits); any other chip nothing.
std::int64_t BonusChipAmount(board::OperationType type, std::int32_t multValue, std::int64_t stack,
                             std::int64_t stake, bool onWin);

}  // namespace match::rules
