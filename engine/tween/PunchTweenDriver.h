#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/TransformChannel.h"
#include "engine/scene/TransformPose.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Kicks a local property by `punch` and lets it vibrate back to where it was.
// `vibrato` is the number of swings over the duration; `elasticity` (0 to 1) is how far
// a swing goes past the start, as a share of the kick.
class PunchTweenDriver final : public TweenDriver {
 public:
  PunchTweenDriver(Transform& target, TransformChannel channel, Vector3 punch, int vibrato, float elasticity);

  // The offset share of the punch at progress t; 0 at both ends.
  static float Wave(float t, int vibrato, float elasticity);

  bool Start(bool relative) override;
  void Apply(float progress) override;
  float Distance() const override { return punch_.magnitude(); }
  bool Alive() const override { return target_.Get() != nullptr; }

 private:
  Ref<Transform> target_;
  TransformChannel channel_;
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
  TransformPose from_;
};

}  // namespace engine
