#pragma once

namespace board {

// The scene root's switches the board reads. Without a scene root (a board
// opened on its own) they read as the root's defaults.
struct SceneRootFlags {
  static bool IsNewVisualEnabled();
  static bool UseNewPaletteForMultiplyers();
  static bool IsNewChessUpgradeSystemEnabled();
  static bool IsFakeOnline();
  static bool IsOnline();
};

}  // namespace board
