#pragma once

#include <cstdint>

namespace board {

// Side of the board.
enum class User : std::uint8_t {
  None = 0,
  Player = 1,
  AI = 2,
  SecondPlayer = 3,
};

}  // namespace board
