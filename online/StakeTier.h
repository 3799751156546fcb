#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace online {

enum class StakeTier : std::int32_t { K1 = 1000, K10 = 10000, K100 = 100000, M1 = 1000000 };

// The tier of a number off the wire, or nothing when it is none of the four.
constexpr std::optional<StakeTier> ToStakeTier(std::int64_t value) {
  switch (value) {
    case 1000:
      return StakeTier::K1;
    case 10000:
      return StakeTier::K10;
    case 100000:
      return StakeTier::K100;
    case 1000000:
      return StakeTier::M1;
    default:
      return std::nullopt;
  }
}

// "K1", "K10", "K100", "M1": how a diagnostic or a room name spells a tier.
constexpr std::string_view StakeTierName(StakeTier tier) {
  switch (tier) {
    case StakeTier::K1:
      return "K1";
    case StakeTier::K10:
      return "K10";
    case StakeTier::K100:
      return "K100";
    case StakeTier::M1:
      return "M1";
  }
  return "K1";
}

}  // namespace online
