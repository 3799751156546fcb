#pragma once

#include "board/build/BoardLook.h"
#include "board/lattice/Node.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace board {

// The node template: a bright cap on a post (the new style) or on a ring (the
// classic style), lying at rest turned 90 degrees about x, with its touch
// capsule standing upright.
struct NodeTemplate {
  static Node& Build(engine::World& world, engine::Transform& parent, const BoardLook& look);
};

}  // namespace board
