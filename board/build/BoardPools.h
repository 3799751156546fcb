#pragma once

#include "engine/scene/World.h"

namespace board {

// The board's pools (nodes, centers, ropes and, for a board opened on its own,
// pieces), made once per scene with their templates. A match's board calls it
// when it is initialised, so a scene need not build them.
struct BoardPools {
  static void Ensure(engine::World& world);
};

}  // namespace board
