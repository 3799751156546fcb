#pragma once

#include "engine/physics/LayerMask.h"

namespace board {

// The physics layers of the board: the finger's rays look for nodes, for the
// plane under a dragged rope and for centers on layers of their own.
struct BoardLayers {
  static constexpr int Node = 8;
  static constexpr int Plane = 9;
  static constexpr int Center = 10;

  // Names the three layers (a project setting, shared by every world).
  static void Register();

  static engine::LayerMask NodeMask() { return 1 << Node; }
  static engine::LayerMask PlaneMask() { return 1 << Plane; }
  static engine::LayerMask CenterMask() { return 1 << Center; }
};

}  // namespace board
