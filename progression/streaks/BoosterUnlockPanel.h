#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace progression {

// The announcement of a booster streak bonus: the booster won (the extra
// move at the first threshold, the block at the second) fades in, waits,
// then flies off towards the booster bar while the panel fades out.
//   0 s    shown, transparent; 1 s fade in (0.5 s)
//   4.5 s  the booster flies and shrinks (0.5 s); 5 s fade out (0.5 s), hidden
class BoosterUnlockPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> moveBooster;
  engine::Ref<engine::GameObject> blockBooster;
  engine::Ref<engine::RectTransform> boosterRoot;
  engine::Ref<engine::CanvasGroup> panelRoot;

  static constexpr int MoveStreak = 5;
  static constexpr int BlockStreak = 10;

  // The panel over the whole canvas, hidden.
  static BoosterUnlockPanel& Build(engine::World& world, engine::Transform& canvas);

  void Show(int streak);
  void Hide();
};

}  // namespace progression
