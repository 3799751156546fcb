/*
 * Checks how a claimed operation changes the two stacks and how the piece used for it adds a
 * bonus. Each test puts both stacks in a MatchScores, which the call updates in place, and reads
 * the returned outcome for the bonus, the amount stolen and whether anything was scored or
 * granted. The player and the opponent go through separate entry points that mirror each other.
 * Later cases cover the 64-bit limit, doubled scores and the single-precision rounding that the
 * bonus relies on.
 */
#include "match/rules/OperationScoring.h"

#include <gtest/gtest.h>

#include <limits>

namespace match::rules {
namespace {

using board::OperationType;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// One claim: the stacks before it, the stacks expected after operation and bonus together, and the
// outcome expected with them.
struct Case {
  const char* name;
  bool player;  // the player claims, else the opponent
  OperationType operation;
  float value;
  int piece;
  std::int64_t p0, o0;
  std::int64_t p, o;  // expected after the operation and the bonus
  // Signed like the effect: a division shrinks the victim, so its bonus is negative and shrinks it
  // further. 100 / 3 leaves 33, an effect of -67; 30 % of that is -20, and the victim ends at 13.
  std::int64_t bonus;
  // Follows the piece and not the amount: a rook stealing from an empty stack still sets it with a
  // bonus of 0.
  bool bonusText;
};

TEST(OperationScoring, TableOfOperations) {
  const Case cases[] = {
      // Worked through by hand from the scoring rules.
      {"add with a rook", true, OperationType::Add, 25, 2, 5, 7, 35, 7, 5, true},
      {"multiply with a knight", true, OperationType::Multiply, 1.5f, 1, 40, 7, 62, 7, 2, true},
      {"divide with a bishop", true, OperationType::Divide, 3, 3, 8, 100, 8, 13, -20, true},
      {"steal with a rook", true, OperationType::Steal, 30, 2, 10, 90, 42, 58, 5, true},
      {"no bonus from a pawn", true, OperationType::Add, 25, 0, 5, 7, 30, 7, 0, false},
      {"no bonus below zero", true, OperationType::Add, 25, -1, 5, 7, 30, 7, 0, false},
      {"steal from nothing", true, OperationType::Steal, 30, 2, 10, 0, 10, 0, 0, true},
      {"divide by a value that truncates to 0", true, OperationType::Divide, 0.5f, 0, 8, 100, 8, 0, 0, false},
      {"opponent adds", false, OperationType::Add, 25, 2, 5, 7, 5, 37, 5, true},
      {"opponent divides the player", false, OperationType::Divide, 3, 0, 100, 7, 33, 7, 0, false},
      {"opponent steals", false, OperationType::Steal, 30, 2, 90, 10, 58, 42, 5, true},
      {"opponent multiplies", false, OperationType::Multiply, 2, 0, 5, 40, 5, 80, 0, false},
      // Single precision: 90 x 1.3f is 116.99999 and truncates; 10 x 1.3f rounds to exactly 13.
      {"low multiply of 90", true, OperationType::Multiply, 1.3f, 0, 90, 7, 116, 7, 0, false},
      {"low multiply of 10", true, OperationType::Multiply, 1.3f, 0, 10, 7, 13, 7, 0, false},
      // A stack beyond 32 bits keeps growing.
      {"multiply past 2^31", true, OperationType::Multiply, 2, 0, 1'500'000'000, 7, 3'000'000'000, 7, 0,
       false},
      {"multiply above 2^31", true, OperationType::Multiply, 1.1f, 0, 3'000'000'000, 7, 3'300'000'000, 7, 0,
       false},
      // And stops at the 64-bit limit.
      {"multiply to the limit", true, OperationType::Multiply, 3, 0, std::int64_t{1} << 62, 7, kMax, 7, 0,
       false},
      {"add at the limit", true, OperationType::Add, 25, 0, kMax - 5, 7, kMax, 7, 0, false},
  };
  for (const Case& c : cases) {
    // Fresh stacks for each row, because the call writes its result into them.
    MatchScores scores{c.p0, c.o0};
    const OperationOutcome outcome = c.player
                                         ? ProcessOperationForPlayer(scores, c.operation, c.value, c.piece)
                                         : ProcessOperationForAI(scores, c.operation, c.value, c.piece);
    // For a steal the bonus also moves between the stacks. 30 % of 90 is 27, and the rook's 20 %
    // of 27 is 5, so 32 changes hands: 10 becomes 42 and 90 becomes 58.
    EXPECT_EQ(scores.lastPlayerScore, c.p) << c.name;
    EXPECT_EQ(scores.lastOpponentScore, c.o) << c.name;
    // Holds even when no money moved, as in the steal from nothing.
    EXPECT_TRUE(outcome.scored) << c.name;
    EXPECT_EQ(outcome.pieceBonus, c.bonusText) << c.name;
    EXPECT_EQ(outcome.bonus, c.bonus) << c.name;
  }
}

TEST(OperationScoring, BonusOnASaturatedStackKeepsTheLimit) {
  // Doubling 2^62 gives 2^63, one past the limit, so the stack is already full before the bonus is
  // added.
  MatchScores scores{std::int64_t{1} << 62, 7};
  const OperationOutcome outcome = ProcessOperationForPlayer(scores, OperationType::Multiply, 2, 5);
  EXPECT_EQ(scores.lastPlayerScore, kMax);
  // The bonus is still reported although the stack has no room for it.
  EXPECT_GT(outcome.bonus, 0);
}

TEST(OperationScoring, StealShowsItsTakeBeforeTheBonus) {
  MatchScores scores{10, 90};
  // Both stacks change by 32 in the end, but the reported take leaves out the bonus of 5.
  EXPECT_EQ(ProcessOperationForPlayer(scores, OperationType::Steal, 30, 2).stolen, 27);
  MatchScores empty{10, 0};
  EXPECT_EQ(ProcessOperationForPlayer(empty, OperationType::Steal, 30, 2).stolen, 0);
  MatchScores add{10, 90};
  // An operation other than a steal leaves the take unset, which differs from a steal that took 0.
  EXPECT_FALSE(ProcessOperationForPlayer(add, OperationType::Add, 30, 2).stolen.has_value());
}

TEST(OperationScoring, DoubleScoreDoublesOnlyThePlayer) {
  const struct {
    OperationType operation;
    float value;
    std::int64_t p, o;
  } cases[] = {
      {OperationType::Add, 25, 40 + 50, 90},
      {OperationType::Multiply, 1.5f, 120, 90},
      {OperationType::Divide, 3, 40, 90 / 6},
      {OperationType::Steal, 30, 40 + 54, 90 - 54},
  };
  for (const auto& c : cases) {
    MatchScores scores{40, 90};
    // Piece 0 earns no bonus, so the doubling shows alone. The value counts twice: Add 25 gives
    // 50, a division by 3 becomes one by 6, and a 30 % steal becomes 60 % of 90, which is 54.
    ProcessOperationForPlayer(scores, c.operation, c.value, 0, true);
    EXPECT_EQ(scores.lastPlayerScore, c.p) << board::ToString(c.operation);
    EXPECT_EQ(scores.lastOpponentScore, c.o) << board::ToString(c.operation);
  }
}

TEST(OperationScoring, ExtraPiecesAndExtraMovesMoveNoMoney) {
  for (const bool player : {true, false}) {
    // The same stacks pass through all three calls and are compared at the end, so money moved by
    // any of them would show.
    MatchScores scores{40, 90};
    const auto chess = player ? ProcessOperationForPlayer(scores, OperationType::AdditionalChess, 1, 3)
                              : ProcessOperationForAI(scores, OperationType::AdditionalChess, 1, 3);
    EXPECT_TRUE(chess.grantsPieces);
    EXPECT_FALSE(chess.scored);
    EXPECT_FALSE(chess.pieceBonus);
    const auto move = player ? ProcessOperationForPlayer(scores, OperationType::AdditionalMove, 1, 3)
                             : ProcessOperationForAI(scores, OperationType::AdditionalMove, 1, 3);
    EXPECT_FALSE(move.grantsPieces);
    EXPECT_FALSE(move.scored);
    // A code outside the known operations is tolerated and scores nothing.
    const auto unknown = ProcessOperationForPlayer(scores, static_cast<OperationType>(9), 5, 3);
    EXPECT_FALSE(unknown.scored);
    EXPECT_EQ(scores.lastPlayerScore, 40);
    EXPECT_EQ(scores.lastOpponentScore, 90);
  }
}

TEST(OperationScoring, PieceBonusPercentNamesTenPerPoint) {
  EXPECT_EQ(PieceBonusPercent(1), 10);
  EXPECT_EQ(PieceBonusPercent(3), 30);
  EXPECT_EQ(PieceBonus(50, 2), 10);
  // 30 % of -67 is -20.1, cut toward zero.
  EXPECT_EQ(PieceBonus(-67, 3), -20);
}

// On large stacks single and double precision part ways; the expected values
// come from tests/data/piece_bonus_cases.py, which works them out on its own.
TEST(OperationScoring, ThePieceBonusIsWorkedOutInSinglePrecisionOnLargeStacks) {
  // The effect is rounded to a float before the percentage is taken. At this size floats are 8
  // apart, so 123456789 becomes 123456792, and a tenth of it truncates to 12345679. Likewise
  // 99999999 becomes 100000000, whose 40 % is exactly 40000000.
  const struct {
    std::int64_t effect;
    int piece;
    std::int64_t bonus;
  } bonuses[] = {
      {123456789, 1, 12345679},          // double precision: 12345678
      {1000000007, 5, 500000000},        // double precision: 500000003
      {99999999, 4, 40000000},           // double precision: 39999999
      {1099511640121, 3, 329853501440},  // double precision: 329853492036
      {-123456789, 1, -12345679},        // double precision: -12345678
  };
  for (const auto& c : bonuses) {
    SCOPED_TRACE(c.effect);
    EXPECT_EQ(PieceBonus(c.effect, c.piece), c.bonus);
  }
  // Rounding happens in the multiplication and again in the bonus. 40000001 becomes 40000000 as a
  // float, so times 5 it is 200000000. The effect against the original stack is 159999999, which
  // rounds to 160000000; a tenth of that is 16000000, and the stack ends at 216000000.
  const struct {
    std::int64_t stack;
    float factor;
    int piece;
    std::int64_t bonus;
    std::int64_t player;
  } multiplies[] = {
      {123456789, 3, 2, 49382716, 419753084},
      {987654321, 2, 3, 296296288, 2271604960},
      {40000001, 5, 1, 16000000, 216000000},
  };
  for (const auto& c : multiplies) {
    SCOPED_TRACE(c.stack);
    MatchScores scores{c.stack, 10};
    const OperationOutcome outcome =
        ProcessOperationForPlayer(scores, OperationType::Multiply, c.factor, c.piece);
    EXPECT_EQ(outcome.bonus, c.bonus);
    EXPECT_EQ(scores.lastPlayerScore, c.player);
  }
}

}  // namespace
}  // namespace match::rules
