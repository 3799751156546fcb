#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace progression {

// The gold streak's three icons. Each time the widget is switched on it
// shows the streak from level 10: the last `streak` icons rise one after
// another, or, the first time at level 10 with a streak, the explanation
// window, which holds the navigation bar until it is closed.
class GoldStreakController : public engine::Component {
 public:
  static constexpr const char* ShowTutorialKey = "GoldStreakShowTutorial";
  static constexpr float IconStartY = -60.0f;
  static constexpr float IconEndY = 30.0f;

  std::vector<engine::Ref<engine::RectTransform>> GoldStreaks;
  engine::Ref<engine::CanvasGroup> TutorialWindow;
  engine::Ref<engine::Button> closeTutorialBtn;

  // The widget under `parent`, switched on.
  static GoldStreakController& Build(engine::World& world, engine::Transform& parent);

  void ShowGoldStreak(int goldStreak);
  void ShowTutorialWindow();
  void HideTutorialWindow();
  bool NeedShowTutorial() const;
  void PassTutorial();

  void OnEnable() override;

 private:
  void HideIcons();
};

}  // namespace progression
