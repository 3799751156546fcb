#pragma once

#include <string>

namespace board {

// The debug menu's board entry: opens a board of the level typed in, alone,
// in place of the current scene.
struct BoardDebug {
  // Returns the error shown under the entry, empty when the board opens.
  static std::string OpenBoard(const std::string& levelText);
};

}  // namespace board
