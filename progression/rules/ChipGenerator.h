#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/rules/ChessKind.h"
#include "progression/rules/GiftBoxSettings.h"
#include "progression/rules/PuzzleCells.h"

namespace progression {

// One part a box gives: a cell of the puzzle of its kind, new when it filled
// a locked cell, a duplicate when the cell was collected already.
struct PuzzlePart {
  board::ChessType chessType = board::ChessType::Knight;
  bool isNew = false;
  int cell = 0;
  bool randomDraw = false;  // drawn over all nine cells (the ones the log reports)

  bool operator==(const PuzzlePart&) const = default;
};

// The random draws of the generator; `Range` is uniform in [min, maxExclusive).
class PartRandom {
 public:
  virtual ~PartRandom() = default;
  virtual int Range(int min, int maxExclusive) = 0;
};

// The cells of the collection's puzzles in the collection's order. Drawing a
// part changes the cells here at once; the caller saves the changed puzzles.
struct PuzzleBook {
  struct Puzzle {
    board::ChessType chessType = board::ChessType::Knight;
    PuzzleCells::Cells cells{};
    bool changed = false;
  };
  std::vector<Puzzle> puzzles;

  // The first puzzle of the kind, or none.
  Puzzle* First(board::ChessType type);
  // The kinds whose puzzle still has a locked cell, in the book's order, once each.
  std::vector<board::ChessType> Incomplete() const;
};

// How a box's parts are drawn:
//   AnyChips, the first ever: every draw a locked cell of a kind drawn by weight
//   AnyChips: every draw any cell of a kind drawn by weight (new or duplicate)
//   AtLeastOneNew: locked cells of a uniformly chosen incomplete kind until one
//     new part is in, then as AnyChips; AtLeastOneStrongNew the same among the
//     incomplete queen and king only
//   Tutorial: locked knight cells
// A draw that finds no puzzle or no locked cell adds nothing.
struct ChipGenerator {
  // The kind whose running weight first exceeds a draw in [0, total); the
  // first entry's when every weight is 0; none for no rates.
  static std::optional<board::ChessType> GetRandomChip(std::span<const ChipDropRate> rates,
                                                       PartRandom& random);
  static std::optional<PuzzlePart> GetLockedPartByType(PuzzleBook& book, board::ChessType type,
                                                       PartRandom& random);
  static std::optional<PuzzlePart> GetRandomPartByType(PuzzleBook& book, board::ChessType type,
                                                       PartRandom& random);
  // `firstChestForMoneyPassed` is read and set by the first AnyChips box.
  static std::vector<PuzzlePart> GenerateParts(const BoxConfig& config,
                                               const std::vector<board::ChessType>& incompleteChips,
                                               PuzzleBook& book, bool& firstChestForMoneyPassed,
                                               PartRandom& random);

  // The engine log's line for a part drawn over all cells.
  static std::string RandomDrawLine(const PuzzlePart& part);
};

}  // namespace progression
