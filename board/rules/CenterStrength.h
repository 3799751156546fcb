#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace board {

// Value band of a center.
enum class CenterStrength : std::uint8_t {
  Low = 0,
  Medium = 1,
  High = 2,
  ExtraHigh = 3,
};

std::string_view ToString(CenterStrength strength);
std::optional<CenterStrength> ParseCenterStrength(std::string_view name);

}  // namespace board
