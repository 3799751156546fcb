#pragma once

#include <cstdint>

#include "board/lattice/Node.h"
#include "engine/scene/Ref.h"

namespace match {

// The bot's seat. The board lists its possible moves (and shows the player's
// hint) as the bot's candidate lines, so the candidate record comes first.
class BotPlayer {
 public:
  // A candidate line and what it leaves on the stacks: the opponent's stack
  // minus the mover's after the line.
  struct Move {
    engine::Ref<board::Node> StartNode;
    engine::Ref<board::Node> EndNode;
    std::int64_t AfterMoveDifference = 0;
  };
};

}  // namespace match
