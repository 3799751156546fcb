/*
 * Maps piece numbers and piece values to pools, where merge mode shifts the default numbering up
 * by one to make room for the empty kind at 0.
 */
#include "board/rules/ChessKind.h"

#include <array>

namespace board {

namespace {
constexpr std::array<ChessKind, 6> kByKind{ChessKind::Pawn,   ChessKind::Knight, ChessKind::Rook,
                                           ChessKind::Bishop, ChessKind::Queen,  ChessKind::King};
}

std::optional<ChessKind> KindForNumber(int kindNumber, bool mergeMode) {
  if (mergeMode) {
    if (kindNumber == 0) return ChessKind::Empty;
    // From here both modes share one table: merge number 1 becomes index 0, the pawn, and 7
    // becomes 6, which the range check refuses.
    --kindNumber;
  }
  if (kindNumber < 0 || kindNumber >= static_cast<int>(kByKind.size())) return std::nullopt;
  return kByKind[static_cast<std::size_t>(kindNumber)];
}

std::optional<ChessKind> KindForValue(int value, bool mergeMode) {
  if (!mergeMode) {
    // Tested before the kind lookup, which stops at 5 and would answer nullopt for 6.
    if (value == 6) return ChessKind::Pregame;
    return KindForNumber(value, false);
  }
  if (value < 0 || value > 12) return std::nullopt;
  // Twelve levels, two per kind: the kind number is (level + 1) / 2.
  return KindForNumber((value + 1) / 2, true);
}

}  // namespace board
