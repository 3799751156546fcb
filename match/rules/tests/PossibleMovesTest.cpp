/*
 * Checks the listing of the lines that can still be drawn and the stack difference each one would
 * leave. The general listing and the bot's listing run on the same boards, which shows where they
 * differ: the order in which completed centers are applied, and the line lengths accepted. Both
 * fill a caller's list, and an exhausted board must leave it empty.
 */
#include "match/rules/PossibleMoves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/rules/tests/BoardFixture.h"

namespace match::rules {
namespace {

using board::OperationType;
using testing::Cover;
using testing::Deal;
using testing::Node;

// Centers 0 (Add 10) and 8 (Multiply 2) both completed by L9.
board::Board AddAndMultiplyOnOneLine() {
  board::Board board = testing::QuietBoard();
  Cover(board, testing::kL1a, testing::kL1b);
  Cover(board, testing::kL2a, testing::kL2b);
  Cover(board, testing::kL10a, testing::kL10b);
  Cover(board, testing::kL3a, testing::kL3b);
  Deal(board, 0, OperationType::Add, 10);
  Deal(board, 8, OperationType::Multiply, 2);
  return board;
}

// Matches the ends in the given order, not reversed. The pointer refers into the list, so it is
// valid while the list lives unchanged.
const Move* Find(const MoveList& moves, const board::Board& board, board::HexCoord a, board::HexCoord b) {
  for (const Move& move : moves)
    if (move.StartNode == Node(board, a) && move.EndNode == Node(board, b)) return &move;
  return nullptr;
}

TEST(PossibleMoves, ListingAppliesTheCentersInLineOrder) {
  const board::Board board = AddAndMultiplyOnOneLine();
  MoveList moves;
  GetAllPossibleMoves(board, 100, 40, moves);
  EXPECT_EQ(moves.Size(), 44);
  const Move* line = Find(moves, board, testing::kL9a, testing::kL9b);
  ASSERT_TRUE(line);
  // Center 0 adds first and center 8 then doubles: 100 - 100 = 0.
  EXPECT_EQ(line->AfterMoveDifference, 100 - (40 + 10) * 2);
  // A line that completes nothing leaves the difference as it is; the list keeps the board's order.
  EXPECT_EQ(moves[0].AfterMoveDifference, 60);
  EXPECT_EQ(moves[0].StartNode, Node(board, {-3, 0, 3}));
  EXPECT_EQ(moves[0].EndNode, Node(board, {-3, 3, 0}));
}

TEST(PossibleMoves, TheBotAppliesTheHighestOperationFirst) {
  const board::Board board = AddAndMultiplyOnOneLine();
  MoveList moves;
  GetBotPossibleMoves(board, 100, 40, moves);
  const Move* line = Find(moves, board, testing::kL9a, testing::kL9b);
  ASSERT_TRUE(line);
  // Multiplying before adding gives 90 instead of 100, so the difference is 10.
  EXPECT_EQ(line->AfterMoveDifference, 100 - (40 * 2 + 10));
}

TEST(PossibleMoves, TheBotOnlyDrawsLinesOfThree) {
  // The long-rope board offers 75 lines, of which the bot is given the 48 that span a distance of
  // 3.
  const board::Board longRope(true);
  MoveList all, bot;
  GetAllPossibleMoves(longRope, 0, 0, all);
  GetBotPossibleMoves(longRope, 0, 0, bot);
  EXPECT_EQ(all.Size(), 75);
  EXPECT_EQ(bot.Size(), 48);
  for (const Move& move : bot) {
    const board::Lattice& lattice = longRope.GetLattice();
    EXPECT_EQ(board::GetHexDistance(lattice.NodeCoord(move.StartNode), lattice.NodeCoord(move.EndNode)), 3);
  }
}

TEST(PossibleMoves, NoLineLeft) {
  board::Board board;
  for (int line : board.AvailableLines()) board.AddIntermediateLines(line);
  std::vector<std::string> log;
  MoveList moves;
  // A leftover entry proves that the listing clears the list even when it finds nothing to add.
  moves.PushBack(Move(1, 2, 3));
  GetAllPossibleMoves(board, 0, 0, moves, [&](std::string_view line) { log.emplace_back(line); });
  EXPECT_TRUE(moves.Empty());
  EXPECT_EQ(log, (std::vector<std::string>{"No available moves found!"}));
  // The log callback may be left out.
  GetBotPossibleMoves(board, 0, 0, moves);
  EXPECT_TRUE(moves.Empty());
}

}  // namespace
}  // namespace match::rules
