/*
 * Converts a center strength to its name and back through one table indexed by the enumerator's
 * numeric value, so the table must keep the enumerators' order.
 */
#include "board/rules/CenterStrength.h"

#include <array>

namespace board {

namespace {
constexpr std::array<std::string_view, 4> kNames{"Low", "Medium", "High", "ExtraHigh"};
}

std::string_view ToString(CenterStrength strength) {
  const auto i = static_cast<std::size_t>(strength);
  // A value cast from outside 0 to 3 yields "?" instead of reading past the table.
  return i < kNames.size() ? kNames[i] : "?";
}

std::optional<CenterStrength> ParseCenterStrength(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<CenterStrength>(i);
  return std::nullopt;
}

}  // namespace board
