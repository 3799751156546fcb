/*
 * Applies a claimed center to the match's two tracked scores through ClaimCenter. Both functions
 * pass the claimer's score first and the rival's second, so one rule table serves both seats;
 * exchanging the pair would reward the wrong one.
 */
#include "match/rules/OperationScoring.h"

namespace match::rules {

OperationOutcome ProcessOperationForPlayer(MatchScores& scores, board::OperationType operation, float value,
                                           int pieceValue, bool doubleScore) {
  return ClaimCenter({scores.lastPlayerScore, scores.lastOpponentScore}, operation, value,
                     {.doubled = doubleScore, .pieceValue = pieceValue});
}

OperationOutcome ProcessOperationForAI(MatchScores& scores, board::OperationType operation, float value,
                                       int pieceValue) {
  return ClaimCenter({scores.lastOpponentScore, scores.lastPlayerScore}, operation, value,
                     {.pieceValue = pieceValue});
}

}  // namespace match::rules
