#pragma once

#include "board/rules/User.h"
#include "engine/core/Event.h"

namespace board {

// The static event holder of the board.
struct GameEvents {
  // After every drawn line: the side that drew it and the delay before the
  // tutorial's next panel (0 for the player, 2 for the others).
  static inline engine::Event<User, float> OnCompleteLine;
};

}  // namespace board
