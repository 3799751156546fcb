#include "match/rules/OperationScoring.h"

#include "match/rules/MoneyMath.h"

namespace match::rules {

namespace {

using board::OperationType;

// One side's view of the table: the mover claims, the victim loses.
struct Sides {
  std::int64_t& mover;
  std::int64_t& victim;
};

std::int32_t ShiftedAdd(float value, bool doubled) {
  // The amount is doubled as the 32-bit integer it is, wrapping like one.
  const std::int32_t amount = ToInt32(value);
  return doubled ? static_cast<std::int32_t>(static_cast<std::uint32_t>(amount) << 1) : amount;
}

OperationOutcome Apply(Sides sides, OperationType operation, float value, int pieceValue, bool doubled) {
  OperationOutcome outcome;
  std::int64_t effect = 0;
  switch (operation) {
    case OperationType::Add: {
      const std::int64_t before = sides.mover;
      sides.mover = SaturatingAdd(before, ShiftedAdd(value, doubled));
      effect = SaturatingSub(sides.mover, before);
      break;
    }
    case OperationType::Multiply: {
      const std::int64_t before = sides.mover;
      float product = static_cast<float>(before) * value;
      if (doubled) product *= 2.0f;
      sides.mover = ToInt64(product);
      effect = SaturatingSub(sides.mover, before);
      break;
    }
    case OperationType::Divide: {
      const std::int64_t before = sides.victim;
      std::int64_t divisor = ToInt32(value);
      if (doubled) divisor *= 2;
      sides.victim = DivideStack(before, divisor);
      effect = SaturatingSub(sides.victim, before);
      break;
    }
    case OperationType::Steal: {
      std::int64_t taken = StealAmount(value, sides.victim);
      if (doubled) taken = SaturatingMul(taken, 2);
      sides.mover = SaturatingAdd(sides.mover, taken);
      sides.victim = SaturatingSub(sides.victim, taken);
      effect = taken;
      outcome.stolen = taken;
      break;
    }
    case OperationType::AdditionalChess:
      outcome.grantsPieces = true;
      return outcome;
    case OperationType::AdditionalMove:  // the turn loop counts extra moves itself
    default:                             // a type outside the table changes nothing
      return outcome;
  }
  outcome.scored = true;
  if (pieceValue < 1) return outcome;
  // Computed from the values after the operation, before any other center of the move.
  outcome.pieceBonus = true;
  outcome.bonus = PieceBonus(effect, pieceValue);
  if (operation == OperationType::Divide) {
    sides.victim = SaturatingAdd(sides.victim, outcome.bonus);
  } else {
    sides.mover = SaturatingAdd(sides.mover, outcome.bonus);
    if (operation == OperationType::Steal) sides.victim = SaturatingSub(sides.victim, outcome.bonus);
  }
  return outcome;
}

}  // namespace

std::int64_t PieceBonus(std::int64_t effect, int pieceValue) {
  return ToInt64(static_cast<float>(SaturatingMul(effect, pieceValue)) * 0.1f);
}

OperationOutcome ProcessOperationForPlayer(MatchScores& scores, OperationType operation, float value,
                                           int pieceValue, bool doubleScore) {
  return Apply({scores.lastPlayerScore, scores.lastOpponentScore}, operation, value, pieceValue, doubleScore);
}

OperationOutcome ProcessOperationForAI(MatchScores& scores, OperationType operation, float value,
                                       int pieceValue) {
  return Apply({scores.lastOpponentScore, scores.lastPlayerScore}, operation, value, pieceValue, false);
}

}  // namespace match::rules
