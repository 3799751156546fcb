/*
 * Looks up piece names by rule set and scans board slots for the weakest value or an equal pair.
 */
#include "progression/rules/ChessValues.h"

#include <cstddef>

namespace progression {

std::string ChessValues::Name(LoadoutMode mode, int value) {
  if (value < 0) return {};
  const auto index = static_cast<std::size_t>(value);
  // The tables differ in meaning: value 3 is a knight here but a bishop in the older one.
  if (mode == LoadoutMode::Merge) return index < NewChessNames.size() ? NewChessNames[index] : "";
  return index < OldChessNames.size() ? OldChessNames[index] : "";
}

int ChessValues::Weakest(std::span<const int> slots) {
  int weakest = -1;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // The strict comparison keeps the earliest slot on a tie, and zeros take part: 4, 0, 0 gives
    // slot 1.
    if (weakest < 0 || slots[i] < slots[static_cast<std::size_t>(weakest)]) weakest = static_cast<int>(i);
  }
  return weakest;
}

bool ChessValues::HasMergeablePair(std::span<const int> slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    for (std::size_t j = i + 1; j < slots.size(); ++j) {
      if (slots[i] > 0 && slots[i] == slots[j]) return true;
    }
  }
  return false;
}

}  // namespace progression
