#pragma once

#include "progression/rules/Loadout.h"

namespace progression {

// Carrying a loadout over when the rule set changes. Only the key of the mode
// in use is ever read, so the other one is written once, when it is absent.
struct LoadoutMigration {
  enum class Step { None, ToMerge, ToPuzzle };

  // Merge mode with only "ChessPos" saved: to merge; puzzle mode with only
  // "NewChessPos": to puzzle; with both keys or neither, nothing.
  static Step Needed(LoadoutMode mode, bool hasChessPos, bool hasNewChessPos);

  // Pawns become empty slots; digit d > 0 becomes the plain piece 2d + 1.
  static Loadout ToMerge(const Loadout& digits);
  // (v - 1) / 2 truncated toward zero: empty slots and pawns (plain or
  // upgraded) become pawns, every other kind keeps its kind.
  static Loadout ToPuzzle(const Loadout& values);
};

}  // namespace progression
