/*
 * Fills a box by drawing its parts one after another: a kind is picked by weight or from the
 * incomplete ones, its first puzzle in the book is found, and one of that puzzle's cells is
 * chosen. A draw that fills a locked cell marks it in the caller's book at once, so later draws of
 * the same box already see it as collected. The box type decides which kinds of draw are used and
 * in what order. All chance comes from the passed source, so adding or moving a Range call changes
 * the result for a given sequence.
 */
#include "progression/rules/ChipGenerator.h"

#include <algorithm>
#include <cstdint>

namespace progression {

using board::ChessType;

// The pointer leads into the vector itself, so changes through it reach the book, and it must not
// be kept once puzzles are added or removed.
PuzzleBook::Puzzle* PuzzleBook::First(ChessType type) {
  for (Puzzle& puzzle : puzzles) {
    if (puzzle.chessType == type) return &puzzle;
  }
  return nullptr;
}

std::vector<ChessType> PuzzleBook::Incomplete() const {
  std::vector<ChessType> kinds;
  for (const Puzzle& puzzle : puzzles) {
    if (PuzzleCells::IsAllCollected(puzzle.cells)) continue;
    if (std::find(kinds.begin(), kinds.end(), puzzle.chessType) == kinds.end())
      kinds.push_back(puzzle.chessType);
  }
  return kinds;
}

std::optional<ChessType> ChipGenerator::GetRandomChip(std::span<const ChipDropRate> rates,
                                                      PartRandom& random) {
  if (rates.empty()) return std::nullopt;
  std::int64_t total = 0;
  for (const ChipDropRate& rate : rates) total += std::max(rate.weight, 0);
  // Without a positive weight there is no range to draw from, so the first entry is taken and no
  // random number is used.
  if (total <= 0) return rates.front().chipType;
  // Weights 2, 0 and 3 give a total of 5: a draw of 0 or 1 picks the first kind, 2 to 4 the third.
  // The sum is kept in 64 bits and capped only here, where an int is needed.
  const std::int64_t r = random.Range(0, static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)));
  std::int64_t running = 0;
  for (const ChipDropRate& rate : rates) {
    running += std::max(rate.weight, 0);
    if (running > r) return rate.chipType;
  }
  return rates.front().chipType;
}

std::optional<PuzzlePart> ChipGenerator::GetLockedPartByType(PuzzleBook& book, ChessType type,
                                                             PartRandom& random) {
  PuzzleBook::Puzzle* puzzle = book.First(type);
  if (!puzzle) return std::nullopt;
  const std::vector<int> locked = PuzzleCells::LockedCells(puzzle->cells);
  if (locked.empty()) return std::nullopt;
  // The draw is a position in the list of locked cells, not a cell number: with cells 2, 5 and 7
  // locked, a draw of 1 fills cell 5.
  const int cell = locked[static_cast<std::size_t>(random.Range(0, static_cast<int>(locked.size())))];
  puzzle->cells[static_cast<std::size_t>(cell)] = PuzzleCells::Collected;
  puzzle->changed = true;
  return PuzzlePart{type, true, cell, false};
}

std::optional<PuzzlePart> ChipGenerator::GetRandomPartByType(PuzzleBook& book, ChessType type,
                                                             PartRandom& random) {
  PuzzleBook::Puzzle* puzzle = book.First(type);
  if (!puzzle) return std::nullopt;
  const int cell = random.Range(0, PuzzleCells::Count);
  int& state = puzzle->cells[static_cast<std::size_t>(cell)];
  // Must be read before the write below, which changes the same cell through the reference.
  const bool isNew = state == PuzzleCells::Locked;
  if (isNew) {
    state = PuzzleCells::Collected;
    puzzle->changed = true;
  }
  return PuzzlePart{type, isNew, cell, true};
}

namespace {

std::optional<PuzzlePart> ByRate(const BoxConfig& config, PuzzleBook& book, PartRandom& random,
                                 bool lockedOnly) {
  const auto type = ChipGenerator::GetRandomChip(config.chipDropRates, random);
  if (!type) return std::nullopt;
  return lockedOnly ? ChipGenerator::GetLockedPartByType(book, *type, random)
                    : ChipGenerator::GetRandomPartByType(book, *type, random);
}

std::vector<ChessType> Candidates(BoxType type, const std::vector<ChessType>& incomplete) {
  if (type != BoxType::AtLeastOneStrongNew) return incomplete;
  std::vector<ChessType> strong;
  for (ChessType kind : incomplete) {
    if (kind == ChessType::Queen || kind == ChessType::King) strong.push_back(kind);
  }
  return strong;
}

}  // namespace

std::vector<PuzzlePart> ChipGenerator::GenerateParts(const BoxConfig& config,
                                                     const std::vector<ChessType>& incompleteChips,
                                                     PuzzleBook& book, bool& firstChestForMoneyPassed,
                                                     PartRandom& random) {
  std::vector<PuzzlePart> parts;
  const auto add = [&](std::optional<PuzzlePart> part) {
    if (part) parts.push_back(*part);
  };
  switch (config.boxType) {
    case BoxType::AnyChips: {
      // Read before the flag is set, so the whole first box draws locked cells only, not just its
      // first part.
      const bool first = !firstChestForMoneyPassed;
      firstChestForMoneyPassed = true;
      for (int i = 0; i < config.chipsCountInBox; ++i) add(ByRate(config, book, random, first));
      break;
    }
    case BoxType::AtLeastOneNew:
    case BoxType::AtLeastOneStrongNew: {
      // Taken once for the whole box. That is enough, because the list is used only until a new
      // part arrives, and no cell changes before then. When it is empty, each draw goes by weight.
      const std::vector<ChessType> candidates = Candidates(config.boxType, incompleteChips);
      bool gotNew = false;
      for (int i = 0; i < config.chipsCountInBox; ++i) {
        std::optional<PuzzlePart> part;
        if (!gotNew && !candidates.empty()) {
          const int pick = random.Range(0, static_cast<int>(candidates.size()));
          part = GetLockedPartByType(book, candidates[static_cast<std::size_t>(pick)], random);
        } else {
          part = ByRate(config, book, random, false);
        }
        // A draw by weight can also bring the new part. If a draw finds nothing, the next one
        // tries the candidates again.
        if (part && part->isNew) gotNew = true;
        add(part);
      }
      break;
    }
    case BoxType::Tutorial:
      // Once the knight puzzle has no locked cell left, draws give nothing and the box holds fewer
      // parts than its count.
      for (int i = 0; i < config.chipsCountInBox; ++i)
        add(GetLockedPartByType(book, ChessType::Knight, random));
      break;
  }
  return parts;
}

std::string ChipGenerator::RandomDrawLine(const PuzzlePart& part) {
  return std::string(ChessTypeName(part.chessType)) + " " + (part.isNew ? "True" : "False") + " " +
         std::to_string(part.cell) + " total items : " + std::to_string(PuzzleCells::Count);
}

}  // namespace progression
