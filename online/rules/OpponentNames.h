#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace online {

// The PvP page's opponent table: 23 names, "PLAYER" at 2, 3, 6, 12 and 14 to 17,
// the fifteen others from the authored list in order.
inline constexpr std::size_t kAuthoredOpponentNames = 15;
inline constexpr std::size_t kOpponentNameMax = 6;

// The authored list of pvp-opponents.json: exactly fifteen names of one to six
// upper-case letters or digits. Errors name the file and the field.
base::Result<std::vector<std::string>> ReadOpponentNames(std::string_view text, std::string_view source);
std::vector<std::string> OpponentTable(const std::vector<std::string>& authored);

}  // namespace online
