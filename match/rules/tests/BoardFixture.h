#pragma once

#include <gtest/gtest.h>

#include "board/rules/Board.h"
#include "match/rules/Move.h"

namespace match::rules::testing {

using board::HexCoord;

inline int Node(const board::Board& board, HexCoord c) { return board.GetLattice().FindNode(c).value(); }

inline int LineOf(const board::Board& board, HexCoord a, HexCoord b) {
  return board.GetLattice().FindLine(Node(board, a), Node(board, b)).value();
}

// Covers the line's segments the way the simulator draws, completing nothing.
inline void Cover(board::Board& board, HexCoord a, HexCoord b) {
  board.AddIntermediateLines(LineOf(board, a, b));
}

inline Move MoveOf(const board::Board& board, HexCoord a, HexCoord b, std::int64_t difference = 0) {
  return Move(Node(board, a), Node(board, b), difference);
}

// A board whose every center adds nothing, so only the centers a test deals count.
inline board::Board QuietBoard() {
  board::Board board;
  for (int c = 0; c < board.GetLattice().CenterCount(); ++c)
    board.SetOperation(c, board::OperationType::Add, 0.0f, board::CenterStrength::Low);
  return board;
}

inline void Deal(board::Board& board, int center, board::OperationType type, float value) {
  board.SetOperation(center, type, value, board::CenterStrength::Low);
}

// Lattice landmarks the tests build on (centers by index, lines by their ends):
//   Center 0 has its sides on lines L1 (-3,0,3)-(0,-3,3), L9 (-2,-1,3)-(-2,2,0)
//   and L2 (-3,0,3)-(0,0,0); center 8 on L10 (-2,-1,3)-(1,-1,0), L3
//   (-3,1,2)-(0,-2,2) and L9. L9's first segment is a side of both 0 and 8.
inline constexpr HexCoord kL1a{-3, 0, 3}, kL1b{0, -3, 3};
inline constexpr HexCoord kL2a{-3, 0, 3}, kL2b{0, 0, 0};
inline constexpr HexCoord kL3a{-3, 1, 2}, kL3b{0, -2, 2};
inline constexpr HexCoord kL9a{-2, -1, 3}, kL9b{-2, 2, 0};
inline constexpr HexCoord kL10a{-2, -1, 3}, kL10b{1, -1, 0};
inline constexpr HexCoord kL0a{-3, 0, 3}, kL0b{-3, 3, 0};  // completes nothing on the boards below
inline constexpr HexCoord kL4a{-3, 1, 2}, kL4b{0, 1, -1};
inline constexpr HexCoord kL11a{-2, 0, 2}, kL11b{-2, 3, -1};  // overlaps L9 on (-2,0,2)-(-2,2,0)
inline constexpr HexCoord kL46a{2, -2, 0}, kL46b{2, 1, -3};

// Center 0 completable by L9 alone (its sides on L1 and L2 covered).
inline board::Board CenterZeroOpen(board::OperationType type, float value) {
  board::Board board = QuietBoard();
  Cover(board, kL1a, kL1b);
  Cover(board, kL2a, kL2b);
  Deal(board, 0, type, value);
  return board;
}

// Two threats far apart: center 0 through L9 and center 53 through L46 (its
// sides on (0,0,0)-(3,0,-3) and (0,3,-3)-(3,0,-3) covered). 44 lines stay open.
inline board::Board TwoThreats(board::OperationType zero, float zeroValue, board::OperationType far,
                               float farValue) {
  board::Board board = CenterZeroOpen(zero, zeroValue);
  Cover(board, {0, 0, 0}, {3, 0, -3});
  Cover(board, {0, 3, -3}, {3, 0, -3});
  Deal(board, 53, far, farValue);
  return board;
}

}  // namespace match::rules::testing
