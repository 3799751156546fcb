/*
 * Decides from the mode and the saved keys whether a loadout needs converting, and converts it
 * slot by slot in either direction.
 */
#include "progression/rules/LoadoutMigration.h"

namespace progression {

LoadoutMigration::Step LoadoutMigration::Needed(LoadoutMode mode, bool hasChessPos, bool hasNewChessPos) {
  if (mode == LoadoutMode::Merge && hasChessPos && !hasNewChessPos) return Step::ToMerge;
  if (mode == LoadoutMode::Puzzle && hasNewChessPos && !hasChessPos) return Step::ToPuzzle;
  return Step::None;
}

Loadout LoadoutMigration::ToMerge(const Loadout& digits) {
  Loadout values{};
  for (std::size_t i = 0; i < LoadoutSlots; ++i) values[i] = digits[i] == 0 ? 0 : 2 * digits[i] + 1;
  return values;
}

// Digit 3 becomes 7 in ToMerge and returns as (7 - 1) / 2 = 3; upgraded 8 also gives 3, so
// upgrades are lost.
Loadout LoadoutMigration::ToPuzzle(const Loadout& values) {
  Loadout digits{};
  // Integer division truncates toward zero, so the empty slot (-1 / 2) is a pawn too.
  for (std::size_t i = 0; i < LoadoutSlots; ++i) digits[i] = (values[i] - 1) / 2;
  return digits;
}

}  // namespace progression
