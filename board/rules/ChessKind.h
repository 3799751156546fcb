#pragma once

#include <cstdint>
#include <optional>

namespace board {

// Piece kinds that puzzles, cards, collections and achievements name.
enum class ChessType : std::uint8_t { Knight = 0, Rook = 1, Bishop = 2, Queen = 3, King = 4 };

// The pools pieces come from.
enum class ChessKind : std::uint8_t { Pawn, Knight, Rook, Bishop, Queen, King, Empty, Pregame };

// Kind number of a ChessType in the default numbering (the pawn is 0).
constexpr int KindNumber(ChessType type) { return static_cast<int>(type) + 1; }

// The pool a kind number takes a piece from; nullopt for a number the mode
// does not list (default: 0 pawn .. 5 king; merge: 0 empty, 1 pawn .. 6 king).
std::optional<ChessKind> KindForNumber(int kindNumber, bool mergeMode);

// The pool a piece goes back to by its Value; nullopt when it is not returned
// (default: 0..5 by kind, 6 pre-game; merge: 0 empty, then two levels per kind).
std::optional<ChessKind> KindForValue(int value, bool mergeMode);

}  // namespace board
