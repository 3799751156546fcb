#include "match/rules/CenterClaim.h"

#include "match/rules/MoneyMath.h"

namespace match::rules {

namespace {

using board::OperationType;

std::int32_t ShiftedAdd(float value, bool doubled) {
  // The amount is doubled as the 32-bit integer it is, wrapping like one.
  const std::int32_t amount = ToInt32(value);
  return doubled ? static_cast<std::int32_t>(static_cast<std::uint32_t>(amount) << 1) : amount;
}

// The operation without the piece; returns its effect e, or nothing when it
// changed no stack.
std::optional<std::int64_t> ApplyOperation(ClaimSides sides, OperationType operation, float value,
                                           const ClaimRules& rules, OperationOutcome& outcome) {
  switch (operation) {
    case OperationType::Add: {
      const std::int64_t before = sides.mover;
      sides.mover = SaturatingAdd(before, ShiftedAdd(value, rules.doubled));
      return SaturatingSub(sides.mover, before);
    }
    case OperationType::Multiply: {
      if (rules.positiveFactorsOnly && !(value > 0.0f)) return std::nullopt;
      const std::int64_t before = sides.mover;
      float product = static_cast<float>(before) * value;
      if (rules.doubled) product *= 2.0f;
      sides.mover = ToInt64(product);
      return SaturatingSub(sides.mover, before);
    }
    case OperationType::Divide: {
      const std::int64_t before = sides.victim;
      std::int64_t divisor = ToInt32(value);
      if (rules.doubled) divisor *= 2;
      sides.victim = DivideStack(before, divisor);
      return SaturatingSub(sides.victim, before);
    }
    case OperationType::Steal: {
      std::int64_t taken = StealAmount(value, sides.victim);
      if (rules.wholeStealsOnly && taken < 1) return std::nullopt;
      if (rules.doubled) taken = SaturatingMul(taken, 2);
      sides.mover = SaturatingAdd(sides.mover, taken);
      sides.victim = SaturatingSub(sides.victim, taken);
      outcome.stolen = taken;
      return taken;
    }
    case OperationType::AdditionalChess:
      outcome.grantsPieces = true;
      return std::nullopt;
    case OperationType::AdditionalMove:
      outcome.grantsMove = true;
      return std::nullopt;
  }
  return std::nullopt;  // a type outside the table changes nothing
}

}  // namespace

OperationOutcome ClaimCenter(ClaimSides sides, OperationType operation, float value,
                             const ClaimRules& rules) {
  OperationOutcome outcome;
  const std::optional<std::int64_t> effect = ApplyOperation(sides, operation, value, rules, outcome);
  if (!effect) return outcome;
  outcome.scored = true;
  if (rules.pieceValue < 1) return outcome;
  // Computed from the values after the operation, before any other center of the move.
  outcome.pieceBonus = true;
  outcome.bonus = PieceBonus(*effect, rules.pieceValue);
  if (operation == OperationType::Divide) {
    sides.victim = SaturatingAdd(sides.victim, outcome.bonus);
  } else {
    sides.mover = SaturatingAdd(sides.mover, outcome.bonus);
    if (operation == OperationType::Steal) sides.victim = SaturatingSub(sides.victim, outcome.bonus);
  }
  return outcome;
}

std::int64_t PieceBonus(std::int64_t effect, int pieceValue) {
  return ToInt64(static_cast<float>(SaturatingMul(effect, pieceValue)) * 0.1f);
}

std::int64_t StackAfterTakeOver(std::int64_t taker, std::int64_t taken) {
  return SaturatingAdd(taker, taken);
}

}  // namespace match::rules
