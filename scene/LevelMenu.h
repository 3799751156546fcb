#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace scene::UI::Levels {

// A row of the next five level numbers, the first one marked as current.
class LevelMenu : public engine::Component {
 public:
  static constexpr int Items = 5;

  engine::Ref<engine::GameObject> levelItemTemplate;
  engine::Ref<engine::Image> currentLevelImage;

  void Initialize();
  void Show(std::function<void()> onComplete);
  void Hide();
};

}  // namespace scene::UI::Levels
