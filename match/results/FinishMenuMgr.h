#pragma once
// Stand-in until the real result screens land.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace match {
class FinishMenuMgr : public engine::Component {
 public:
  void Init(bool isWin, std::int64_t score) {
    shownWin = isWin;
    shownScore = score;
  }
  bool shownWin = false;
  std::int64_t shownScore = 0;
  static FinishMenuMgr& Build(engine::World& world, engine::Transform& canvas) {
    return world.CreateUIObject("FinishMenu", &canvas).AddComponent<FinishMenuMgr>();
  }
};
}  // namespace match
