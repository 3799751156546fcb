#pragma once
// Stand-in until the real counter lands.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace match {
class SlapsCountMgr : public engine::Component {
 public:
  void Init() { _slaps = 0; }
  void AddSlap() { ++_slaps; }
  bool IsFull() const { return _slaps >= 3; }
  void Show() {}
  void Reset() { _slaps = 0; }
  static SlapsCountMgr& Build(engine::World& world, engine::Transform& canvas) {
    return world.CreateUIObject("SlapsCount", &canvas).AddComponent<SlapsCountMgr>();
  }

 private:
  int _slaps = 0;
};
}  // namespace match
