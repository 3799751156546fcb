/*
 * Checks the arithmetic that predicts what a move does to both stacks, and the choice of a hint
 * among moves already rated. The effect tests cover two sides of center 0 on a real board, give
 * that center an operation and compare the resulting pair of victim and mover. The choice tests
 * need no board, only a list of differences in which the lowest is best for the player.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/rules/Board.h"
#include "match/ScoreCalculator.h"

namespace match {
namespace {

// Center_0_0 has the corners (-3, 0, 3), (-2, -1, 3), (-2, 0, 2); two lines cover
// two of its sides and a third line would complete it.
class MoveEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    const board::Lattice& lattice = board.GetLattice();
    // Both ends must be nodes of the lattice and together name one of its lines, as the lookups
    // are dereferenced directly.
    const auto line = [&](board::HexCoord a, board::HexCoord b) {
      return *lattice.FindLine(*lattice.FindNode(a), *lattice.FindNode(b));
    };
    first = line({-3, 0, 3}, {0, -3, 3});
    second = line({-2, -1, 3}, {-2, 2, 0});
    closing = line({-3, 0, 3}, {0, 0, 0});
  }
  void TwoSides() {
    board.ApplyLine(first);
    board.ApplyLine(second);
  }
  // The pair comes back as victim first, mover second. Each call overwrites the deal of center 0
  // but draws no line, so one board serves many calls in a row.
  std::pair<std::int64_t, std::int64_t> Apply(board::OperationType type, float value, std::int64_t victim,
                                              std::int64_t mover) {
    board.SetOperation(0, type, value, board::CenterStrength::Low);
    return ScoreCalculator::ApplyMoveEffects(victim, mover, board, {0});
  }

  board::Board board;
  int first = 0, second = 0, closing = 0;
};

TEST_F(MoveEffects, TheClosingLineFindsTheCenterItWouldComplete) {
  // With no side covered yet, the closing line would complete nothing; after two sides the same
  // query finds center 0, though the line itself is never applied.
  EXPECT_TRUE(ScoreCalculator::FindPotentialCentersAlongLine(board, closing).Empty());
  TwoSides();
  EXPECT_EQ(ScoreCalculator::FindPotentialCentersAlongLine(board, closing), board::CenterList{0});
}

TEST_F(MoveEffects, EachOperationMovesTheStacksAsTheEvaluatorCountsIt) {
  TwoSides();
  using P = std::pair<std::int64_t, std::int64_t>;
  // The fraction is cut off, not rounded: 25.9 adds 25, and 40 becomes 65.
  EXPECT_EQ(Apply(board::OperationType::Add, 25.9f, 100, 40), (P{100, 65}));
  // The stack passes through single precision: not 50,331,651.
  EXPECT_EQ(Apply(board::OperationType::Multiply, 3.0f, 7, 16777217), (P{7, 50331648}));
  EXPECT_EQ(Apply(board::OperationType::Divide, 3.0f, 100, 5), (P{33, 5}));
  // A divisor of 0.5 empties the stack; it does not double 100 to 200.
  EXPECT_EQ(Apply(board::OperationType::Divide, 0.5f, 100, 5), (P{0, 5}));
  EXPECT_EQ(Apply(board::OperationType::Steal, 20.0f, 4, 10), (P{4, 10}));  // a fifth of 4 moves nothing
  EXPECT_EQ(Apply(board::OperationType::Steal, 30.0f, 100, 10), (P{70, 40}));
  EXPECT_EQ(Apply(board::OperationType::AdditionalMove, 1.0f, 100, 10), (P{100, 10}));
}

TEST_F(MoveEffects, ACenterThatIsNotTwoSidesShortIsSkipped) {
  board.ApplyLine(first);
  EXPECT_EQ(Apply(board::OperationType::Add, 20.0f, 100, 40),
            (std::pair<std::int64_t, std::int64_t>{100, 40}));
}

// Fills in only the difference, the one value these tests rank moves by.
BotPlayer::Move Diff(std::int64_t difference) { return {{}, {}, difference}; }

TEST(LegacyChoice, TheHintPicksTheBestMoveForThePlayer) {
  std::vector<BotPlayer::Move> none;
  EXPECT_FALSE(ScoreCalculator::ChooseLegacyMoveForPlayer(none, 1.0f));
  std::vector<BotPlayer::Move> moves = {Diff(5), Diff(-20), Diff(0), Diff(-20), Diff(7)};
  // One percent of five moves is less than one move, yet a choice is still made. The list is
  // sorted in place, lowest difference first.
  const auto best = ScoreCalculator::ChooseLegacyMoveForPlayer(moves, 1.0f);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->AfterMoveDifference, -20);
  EXPECT_EQ(moves.front().AfterMoveDifference, -20);  // sorted best first
}

TEST(LegacyChoice, APercentageDrawsAmongTheBestShare) {
  std::set<std::int64_t> seen;
  for (int i = 0; i < 200; ++i) {
    // Built anew each round because the call reorders it. Half of four moves leaves the two
    // lowest, 1 and 2, and 200 draws make it all but certain that both turn up.
    std::vector<BotPlayer::Move> moves = {Diff(3), Diff(1), Diff(4), Diff(2)};
    seen.insert(ScoreCalculator::ChooseLegacyMoveForPlayer(moves, 50.0f)->AfterMoveDifference);
  }
  EXPECT_EQ(seen, (std::set<std::int64_t>{1, 2}));
  seen.clear();
  for (int i = 0; i < 200; ++i) {
    std::vector<BotPlayer::Move> alike = {Diff(3), Diff(3), Diff(3)};
    const auto picked = ScoreCalculator::ChooseLegacyMoveForPlayer(alike, 1.0f);
    ASSERT_TRUE(picked);
    seen.insert(picked->AfterMoveDifference);
  }
  EXPECT_EQ(seen, std::set<std::int64_t>{3});
}

}  // namespace
}  // namespace match
