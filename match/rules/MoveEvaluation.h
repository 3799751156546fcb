#pragma once

#include <cstdint>

#include "match/rules/Move.h"

namespace match::rules {

// What the evaluator thinks of one candidate line for the mover.
struct MoveEvaluation {
  rules::Move Move;
  std::int64_t BotGain = 0;                // mover's stack after the line minus before
  std::int64_t PlayerLoss = 0;             // victim's stack before minus after
  std::int64_t PlayerMaxPossibleGain = 0;  // the largest swing of the victim's best reply, never below 0
  bool PlayerCanCatchUp = false;           // after that reply the victim is level or ahead
  float Quality = 0.0f;                    // the rank, higher is better
};

}  // namespace match::rules
