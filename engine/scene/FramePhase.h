#pragma once

namespace engine {

// Points of World::Step at which world systems tick (see World.h for the whole order).
enum class FramePhase {
  Input,       // first in the frame, before any Update
  Tweens,      // after Updates and routines, before LateUpdates
  EndOfFrame,  // after LateUpdates, before end-of-frame routines and destruction
};

}  // namespace engine
