#pragma once

#include <cstdint>

namespace board {

enum class CenterState : std::uint8_t {
  Empty = 0,
  WaitingForClick = 1,  // completed by a line, waiting for a piece
  Activated = 2,        // a piece has landed
};

}  // namespace board
