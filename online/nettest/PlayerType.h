#pragma once

#include <cstdint>
#include <string_view>

namespace online {

// The two sides of the network test scene; None before a connection gives one.
enum class PlayerType : std::int32_t { None = 0, Red = 1, Green = 2 };

constexpr std::string_view PlayerTypeName(PlayerType type) {
  switch (type) {
    case PlayerType::None:
      return "None";
    case PlayerType::Red:
      return "Red";
    case PlayerType::Green:
      return "Green";
  }
  return "None";
}

}  // namespace online
