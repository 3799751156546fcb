#pragma once

#include "board/build/BoardLook.h"
#include "board/ropes/GameRope.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace board {

// The rope template: one strand between two pivots, a ring at each end.
struct RopeTemplate {
  static GameRope& Build(engine::World& world, engine::Transform& parent, const BoardLook& look);
};

}  // namespace board
