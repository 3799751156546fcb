#pragma once

#include <cstdint>
#include <optional>

#include "board/rules/OperationType.h"

namespace match::rules {

// The two tracked money values of a running match, the authoritative score.
struct MatchScores {
  std::int64_t lastPlayerScore = 0;
  std::int64_t lastOpponentScore = 0;
};

// What one claimed center did, for the presentation to show.
struct OperationOutcome {
  // Add, Multiply, Divide or Steal changed the values (AdditionalChess and
  // unknown operations do not).
  bool scored = false;
  // The piece added its bonus (value 1 or more on a scored operation): the
  // flying "+N%" text shows PieceBonusPercent of the piece.
  bool pieceBonus = false;
  std::int64_t bonus = 0;
  // A Steal's take before the bonus: the flying "{0}$" amount.
  std::optional<std::int64_t> stolen;
  // AdditionalChess: the claiming seat gets new pieces of the placed piece's kind.
  bool grantsPieces = false;
};

// The player claimed a center carrying `operation` and `value` with a piece of
// `pieceValue`. `doubleScore` doubles the player's Add, Multiply, Divide and Steal.
OperationOutcome ProcessOperationForPlayer(MatchScores& scores, board::OperationType operation, float value,
                                           int pieceValue, bool doubleScore = false);
// The opponent claimed it: the same table with the roles exchanged, never doubled.
OperationOutcome ProcessOperationForAI(MatchScores& scores, board::OperationType operation, float value,
                                       int pieceValue);

// The bonus of a piece of value V on an effect e: int64(float(e x V) x 0.1).
std::int64_t PieceBonus(std::int64_t effect, int pieceValue);
// The bonus text's percentage: 10 per point of the piece's value (+30% for a bishop).
constexpr int PieceBonusPercent(int pieceValue) { return pieceValue * 10; }

}  // namespace match::rules
