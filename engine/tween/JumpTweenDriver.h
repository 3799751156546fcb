#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Moves to a point in `jumps` hops, each rising `power` above the straight line.
class JumpTweenDriver final : public TweenDriver {
 public:
  JumpTweenDriver(Transform& target, Vector3 end, float power, int jumps, bool local);

  bool Start(bool relative) override;
  void Apply(float progress) override;
  float Distance() const override { return (to_ - from_).magnitude(); }
  bool Alive() const override { return target_.Get() != nullptr; }

 private:
  Ref<Transform> target_;
  Vector3 end_;
  float power_;
  int jumps_;
  bool local_;
  Vector3 from_;
  Vector3 to_;
};

}  // namespace engine
