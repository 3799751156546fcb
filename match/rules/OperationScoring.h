#pragma once

#include <cstdint>

#include "board/rules/OperationType.h"
#include "match/rules/CenterClaim.h"

namespace match::rules {

// The two tracked money values of a running match, the authoritative score.
struct MatchScores {
  std::int64_t lastPlayerScore = 0;
  std::int64_t lastOpponentScore = 0;
};

// The player claimed a center carrying `operation` and `value` with a piece of
// `pieceValue`. `doubleScore` doubles the player's Add, Multiply, Divide and Steal.
OperationOutcome ProcessOperationForPlayer(MatchScores& scores, board::OperationType operation, float value,
                                           int pieceValue, bool doubleScore = false);
// The opponent claimed it: the same table with the roles exchanged, never doubled.
OperationOutcome ProcessOperationForAI(MatchScores& scores, board::OperationType operation, float value,
                                       int pieceValue);

}  // namespace match::rules
