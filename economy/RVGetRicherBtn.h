#pragma once
// Stand-in until the real offer lands.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"

namespace economy {
class RVGetRicherBtn : public engine::Component {
 public:
  engine::Routine Show(std::function<void()> onClick, std::function<void()> onClose) {
    (void)onClick;
    if (onClose) onClose();
    co_return;
  }
  static RVGetRicherBtn& Build(engine::World& world, engine::Transform& canvas) {
    return world.CreateUIObject("RVGetRicherBtn", &canvas).AddComponent<RVGetRicherBtn>();
  }
};
}  // namespace economy
