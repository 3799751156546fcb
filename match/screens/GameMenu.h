#pragma once
// Stand-in until the real bar lands.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace match {
class GameMenu : public engine::Component {
 public:
  void Init() {}
  void Show() {}
  void Hide() {}
  void ShowBoosters(bool show, bool) { _showing = show; }
  void ActivateBoosters(bool) {}
  void ShowAdBreak(std::function<void()> onClose) {
    if (onClose) onClose();
  }
  bool IsShowing() const { return _showing; }
  static GameMenu& Build(engine::World& world, engine::Transform& canvas) {
    return world.CreateUIObject("GameMenu", &canvas).AddComponent<GameMenu>();
  }

 private:
  bool _showing = false;
};
}  // namespace match
