/*
 * Turns a puzzle's saved text into nine cells, answers questions about them and turns them back
 * into text. Read refuses malformed text, so the other methods work on digits 0 to 2. Show edits a
 * copy; its `after` is what Write should save when `changed` is set.
 */
#include "progression/rules/PuzzleCells.h"

#include <algorithm>
#include <cstddef>

namespace progression {

base::Result<PuzzleCells::Cells> PuzzleCells::Read(std::string_view key, std::string_view text) {
  if (text.size() != Count)
    return base::Error{std::string(key) + ": expected nine digits 0 to 2, found \"" + std::string(text) +
                       "\""};
  Cells cells{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '2')
      return base::Error{std::string(key) + ": cell " + std::to_string(i) + " is not 0, 1 or 2 in \"" +
                         std::string(text) + "\""};
    cells[i] = c - '0';
  }
  return cells;
}

std::string PuzzleCells::Write(const Cells& cells) {
  std::string text;
  // No range check here: a cell outside 0 to 2 would write text that Read refuses.
  for (int cell : cells) text += static_cast<char>('0' + cell);
  return text;
}

bool PuzzleCells::IsAllCollected(const Cells& cells) {
  return std::all_of(cells.begin(), cells.end(), [](int cell) { return cell > Locked; });
}

std::vector<int> PuzzleCells::LockedCells(const Cells& cells) {
  std::vector<int> locked;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == Locked) locked.push_back(static_cast<int>(i));
  }
  return locked;
}

PuzzleCells::Showing PuzzleCells::Show(const Cells& cells) {
  Showing showing;
  showing.after = cells;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    showing.visible[i] = cells[i] > Locked;
    // Cells 2, 1, 0 become 2, 2, 0 with only the second growing in; showing that result again
    // changes nothing.
    if (cells[i] != Collected) continue;
    showing.growsIn[i] = true;
    showing.after[i] = Shown;
    showing.changed = true;
  }
  return showing;
}

}  // namespace progression
