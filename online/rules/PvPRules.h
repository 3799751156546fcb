#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace online {

// The PvP pre-game page's rules.
inline constexpr std::size_t kOpponentCount = 23;
inline constexpr std::size_t kPlayerNameMax = 10;
inline constexpr int kOpponentLevelFloor = 6;
inline constexpr int kOpponentLevelCap = 100000;

// The opponent's entry for a stored PvP level: level 1 is the first entry. A
// stored level of 0 or below (a damaged save) still gives an index in the table.
std::size_t OpponentIndex(int pvpLevel, std::size_t count = kOpponentCount);
// The player's level plus the roll (-1 to 2), capped; anything below 7 becomes 6.
int OpponentLevel(int playerLevel, int roll);
// What the name field holds: upper case, at most ten characters.
std::string NameFieldText(std::string_view typed);
// The stored name, or "PLAYER" when there is none.
std::string ShownPlayerName(std::string_view stored);

// Where the panels stand while they slide together (t from 0 to 1, clamped).
struct PanelSlide {
  float playerY = 0;
  float opponentY = 1800;
  float vsAlpha = 0;
};
PanelSlide SlideAt(float t);

}  // namespace online
