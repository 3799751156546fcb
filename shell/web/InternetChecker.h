#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <functional>

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class World;
}  // namespace engine

namespace shell {

// Holds the player back from a match while the device has no network: the
// panel slides in, waits for the network, then offers its close button;
// closing it runs the waiting action (the match start).
class InternetChecker : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> panelRoot;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::CanvasGroup> blockScreen;
  std::function<void()> onCloseAction;

  // The checker with its panel, blocker and close button, built switched off.
  static InternetChecker& Build(engine::World& world, engine::Transform* parent);

  void Show(std::function<void()> onClose);
  void Hide();

 private:
  engine::Routine CheckRoutine();
};

}  // namespace shell
