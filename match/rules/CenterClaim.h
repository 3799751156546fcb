#pragma once

#include <cstdint>
#include <optional>

#include "board/rules/OperationType.h"
#include "match/rules/MoneyMath.h"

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
inline OperationOutcome ClaimCenter(ClaimSides sides, board::OperationType operation, float value,
                                    const ClaimRules& rules = {});

// The bonus of a piece of value V on an effect e: int64(float(e x V) x 0.1).
std::int64_t PieceBonus(std::int64_t effect, int pieceValue);
// The bonus text's percentage: 10 per point of the piece's value (+30% for a bishop).
constexpr int PieceBonusPercent(int pieceValue) { return pieceValue * 10; }

// The winner's take-over at the end of a match: the taker's stack gains the
// taken one, stopping at the 64-bit limit.
std::int64_t StackAfterTakeOver(std::int64_t taker, std::int64_t taken);

// ---- The rule itself, inline: the evaluator applies it in its innermost loop.

namespace detail {

using board::OperationType;

inline std::int32_t ShiftedAdd(float value, bool doubled) {
  // The amount is doubled as the 32-bit integer it is, wrapping like one.
  const std::int32_t amount = ToInt32(value);
  return doubled ? static_cast<std::int32_t>(static_cast<std::uint32_t>(amount) << 1) : amount;
}

// The operation without the piece: whether it changed the stacks. `before`
// keeps the changed stack's value before it (the mover's, or the victim's for
// a Divide), so that the piece bonus can measure the effect.
inline bool ApplyOperation(ClaimSides sides, OperationType operation, float value, const ClaimRules& rules,
                           OperationOutcome& outcome, std::int64_t& before) {
  switch (operation) {
    case OperationType::Add:
      before = sides.mover;
      sides.mover = SaturatingAdd(before, ShiftedAdd(value, rules.doubled));
      return true;
    case OperationType::Multiply: {
      if (rules.positiveFactorsOnly && !(value > 0.0f)) return false;
      before = sides.mover;
      float product = static_cast<float>(before) * value;
      if (rules.doubled) product *= 2.0f;
      sides.mover = ToInt64(product);
      return true;
    }
    case OperationType::Divide: {
      before = sides.victim;
      std::int64_t divisor = ToInt32(value);
      if (rules.doubled) divisor *= 2;
      sides.victim = DivideStack(before, divisor);
      return true;
    }
    case OperationType::Steal: {
      std::int64_t taken = StealAmount(value, sides.victim);
      if (rules.wholeStealsOnly && taken < 1) return false;
      if (rules.doubled) taken = SaturatingMul(taken, 2);
      sides.mover = SaturatingAdd(sides.mover, taken);
      sides.victim = SaturatingSub(sides.victim, taken);
      outcome.stolen = taken;
      return true;
    }
    case OperationType::AdditionalChess:
      outcome.grantsPieces = true;
      return false;
    case OperationType::AdditionalMove:
      outcome.grantsMove = true;
      return false;
  }
  return false;  // a type outside the table changes nothing
}

}  // namespace detail

inline OperationOutcome ClaimCenter(ClaimSides sides, board::OperationType operation, float value,
                                    const ClaimRules& rules) {
  OperationOutcome outcome;
  std::int64_t before = 0;
  if (!detail::ApplyOperation(sides, operation, value, rules, outcome, before)) return outcome;
  outcome.scored = true;
  if (rules.pieceValue < 1) return outcome;
  // The effect e, from the values after the operation and before any other
  // center of the move: the mover's gain, the victim's (negative) change for
  // a Divide, the take for a Steal.
  const std::int64_t effect = operation == board::OperationType::Steal ? *outcome.stolen
                              : operation == board::OperationType::Divide
                                  ? SaturatingSub(sides.victim, before)
                                  : SaturatingSub(sides.mover, before);
  outcome.pieceBonus = true;
  outcome.bonus = PieceBonus(effect, rules.pieceValue);
  if (operation == board::OperationType::Divide) {
    sides.victim = SaturatingAdd(sides.victim, outcome.bonus);
  } else {
    sides.mover = SaturatingAdd(sides.mover, outcome.bonus);
    if (operation == board::OperationType::Steal) sides.victim = SaturatingSub(sides.victim, outcome.bonus);
  }
  return outcome;
}

}  // namespace match::rules
