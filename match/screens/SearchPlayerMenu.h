#pragma once
// Stand-in until the real screen lands.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace match {
class SearchPlayerMenu : public engine::Component {
 public:
  void Show(std::function<void()> onComplete, bool, bool) {
    if (onComplete) onComplete();
  }
  void Hide() {}
  static SearchPlayerMenu& Build(engine::World& world, engine::Transform& canvas) {
    return world.CreateUIObject("SearchPlayerMenu", &canvas).AddComponent<SearchPlayerMenu>();
  }
};
}  // namespace match
