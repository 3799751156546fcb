#pragma once

#include <cstdint>
#include <optional>

#include "board/rules/OperationType.h"

namespace match::rules {

// What one claimed center did, for the presentation and the turn loop.
struct OperationOutcome {
  // Add, Multiply, Divide or Steal changed the values (AdditionalChess,
  // AdditionalMove and unknown operations do not).
  bool scored = false;
  // The piece added its bonus (value 1 or more on a scored operation): the
  // flying "+N%" text shows PieceBonusPercent of the piece.
  bool pieceBonus = false;
  std::int64_t bonus = 0;
  // A Steal's take before the bonus: the flying "{0}$" amount.
  std::optional<std::int64_t> stolen;
  // AdditionalChess: the claiming side gets new pieces.
  bool grantsPieces = false;
  // AdditionalMove: the claiming side moves again.
  bool grantsMove = false;
};

// The two stacks a claimed center changes: the claiming side's and the other side's.
struct ClaimSides {
  std::int64_t& mover;
  std::int64_t& victim;
};

// Where the match's scoring of a center and the estimates of it (the bot's
// evaluator, the balancing simulator) really differ. The defaults are the
// plain effect that all of them share.
struct ClaimRules {
  // The player's doubleScore: Add, Multiply, Divide and Steal doubled.
  bool doubled = false;
  // The placed piece's value; 1 or more adds the piece bonus. The estimates leave it at 0.
  int pieceValue = 0;
  // The evaluator's look-ahead counts a Multiply only with a factor above 0.
  bool positiveFactorsOnly = false;
  // The evaluator's move listing counts a Steal only when it takes 1 or more.
  bool wholeStealsOnly = false;
};

// The one rule for the effect of a claimed center carrying `operation` and
// `value` on the two stacks; every scorer (the live match on both peers, the
// evaluator, the simulator) goes through it, so their stacks agree.
OperationOutcome ClaimCenter(ClaimSides sides, board::OperationType operation, float value,
                             const ClaimRules& rules = {});

// The bonus of a piece of value V on an effect e: int64(float(e x V) x 0.1).
std::int64_t PieceBonus(std::int64_t effect, int pieceValue);
// The bonus text's percentage: 10 per point of the piece's value (+30% for a bishop).
constexpr int PieceBonusPercent(int pieceValue) { return pieceValue * 10; }

// The winner's take-over at the end of a match: the taker's stack gains the
// taken one, stopping at the 64-bit limit.
std::int64_t StackAfterTakeOver(std::int64_t taker, std::int64_t taken);

}  // namespace match::rules
