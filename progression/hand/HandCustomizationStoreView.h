#pragma once

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace progression {

class HandCustomizationMgr;

// What stands around the hand screen: the ring store (its 3-D shelves behind the
// hand under `visual`, and its own overlay beside the hand's under `canvas`), the
// claim buttons and the collectible rings' counters on the hand's `overlay`.
struct HandCustomizationStoreView {
  static void Build(engine::World& world, engine::Transform& visual, engine::GameObject& overlay,
                    HandCustomizationMgr& mgr);
};

}  // namespace progression
