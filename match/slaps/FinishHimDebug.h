#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace match {

class FinishHimMgrV2;

// The finish-him meter opened by hand (no match flow reaches it): testers
// pick the game level; the choice, or the skip, goes to the log.
struct FinishHimDebug {
  // Builds the meter under `canvas` the first time, then opens it.
  static FinishHimMgrV2& Open(engine::World& world, engine::Transform& canvas, int curGameLevel);
};

}  // namespace match
