#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace progression {

// The arithmetic and input checks of the player's profile.
struct ProfileRules {
  // Letters (UTF-8 code points) a display name keeps.
  static constexpr std::size_t MaxNameLength = 16;

  // Wins as a share of the levels played: (level - lost) x 100 / level, truncated,
  // kept within 0 to 100 (a player with more losses than levels shows 0 %, not a
  // negative share). A level below 1 counts as 1.
  static int WinPercent(int level, int totalLose);

  // A saved picture index inside a table of `tableSize` pictures: -1 (none) stays
  // none, an index past the table takes its last picture, a negative one is none.
  // An empty table has no picture to show.
  static int ClampIndex(int saved, int tableSize);

  // The typed name without control characters (and without bytes that are no
  // UTF-8), cut to MaxNameLength letters. Spaces and every printable letter stay.
  static std::string CleanName(std::string_view typed);
};

}  // namespace progression
