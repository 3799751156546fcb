#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace progression {

// The nine cells of a picture puzzle, in cell order, as saved under the
// puzzle's name + "Puzzle": one digit a cell, "000000000" for none.
//   0 locked -> 1 collected (from a box) -> 2 shown (its part has grown in)
// Collecting the finished puzzle sets every cell back to 0.
struct PuzzleCells {
  static constexpr int Count = 9;
  static constexpr int Locked = 0;
  static constexpr int Collected = 1;
  static constexpr int Shown = 2;
  static constexpr const char* Empty = "000000000";
  static constexpr const char* KeySuffix = "Puzzle";

  using Cells = std::array<int, Count>;

  static std::string Key(std::string_view puzzleName) { return std::string(puzzleName) + KeySuffix; }
  // Exactly nine digits 0 to 2; anything else is an error naming the key.
  static base::Result<Cells> Read(std::string_view key, std::string_view text);
  static std::string Write(const Cells& cells);

  static bool IsAllCollected(const Cells& cells);
  // Locked cells in ascending order.
  static std::vector<int> LockedCells(const Cells& cells);

  // What showing the puzzle does: every cell above 0 shows its part, a cell
  // collected since the last showing grows in and becomes shown.
  struct Showing {
    Cells after{};
    std::array<bool, Count> visible{};
    std::array<bool, Count> growsIn{};
    bool changed = false;  // the cells are to be saved
  };
  static Showing Show(const Cells& cells);
};

}  // namespace progression
