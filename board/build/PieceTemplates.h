#pragma once

namespace board {

class ChessPool;

// The piece templates of the pools, made under the pool's object when the
// scene gave none: a pawn of one mesh, the five bonus kinds of several parts
// (Value 1 to 5), the empty piece and the pre-game chip (Value 6).
struct PieceTemplates {
  static void Build(ChessPool& pool);
};

}  // namespace board
