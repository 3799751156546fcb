#pragma once
// Stand-in until the real revive offer lands.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace match {
class RetryLvlMgr : public engine::Component {
 public:
  bool RetryActivated = false;
  void Init() {}
  void Show() { RetryActivated = false; }
  bool IsOpened() const { return false; }
  static RetryLvlMgr& Build(engine::World& world, engine::Transform& canvas) {
    return world.CreateUIObject("RetryLvlMgr", &canvas).AddComponent<RetryLvlMgr>();
  }
};
}  // namespace match
