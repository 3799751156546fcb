#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace progression {

// The one-time explanation of the new-items bar: a won part's item flies
// from the bar to the middle and turns from a diamond into a ring.
//   0 s    shown, transparent; panel, item, ring and close button at scale 0
//   0 s    fade in (0.3 s)
//   1 s    the panel grows (0.3 s)
//   1.3 s  the item flies to the middle and grows to 3 (0.5 s)
//   1.8 s  it turns half round; the diamond shrinks away, the ring grows (0.5 s)
//   2.8 s  the close button grows (0.3 s); a click hides the panel, then runs onHide
class NewItemsFillerBarTutorial : public engine::Component {
 public:
  static constexpr engine::Vector2 ItemStart{-567, -150};
  static constexpr engine::Vector2 ItemEnd{0, -80};
  static constexpr float ItemScale = 3.0f;
  // Above the match's canvas and its booster bar.
  static constexpr int SortingOrder = 6;

  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> panelRectTransform;
  engine::Ref<engine::RectTransform> unlockeditem;
  engine::Ref<engine::GameObject> diamond;
  engine::Ref<engine::GameObject> ring;

  // The panel over the whole of `parent`, hidden.
  static NewItemsFillerBarTutorial& Build(engine::World& world, engine::Transform& parent);

  void Show(std::function<void()> onHide);
  void Hide();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ResetPose();
  void StopAnimations();
  engine::Routine Play();

  engine::RoutineHandle _routine;
};

}  // namespace progression
