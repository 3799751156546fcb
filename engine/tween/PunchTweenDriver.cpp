/*
 * Adds a fading sine wave to a transform property. Start saves the pose, and Apply writes that
 * pose plus the punch scaled by Wave, so offsets do not build up from step to step.
 */
#include "engine/tween/PunchTweenDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

PunchTweenDriver::PunchTweenDriver(Transform& target, TransformChannel channel, Vector3 punch, int vibrato,
                                   float elasticity)
    : target_(&target),
      channel_(channel),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

// Vibrato counts half waves, and elasticity shrinks the negative ones. With vibrato 2 and
// elasticity 0.5, t = 0.25 gives 0.75 and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125.
float PunchTweenDriver::Wave(float t, int vibrato, float elasticity) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)) * t);
  return (1.0f - t) * (swing >= 0.0f ? swing : swing * std::clamp(elasticity, 0.0f, 1.0f));
}

bool PunchTweenDriver::Start(bool) {
  Transform* target = target_.Get();
  if (target == nullptr) return false;
  from_ = TransformPose::Read(*target);
  return true;
}

void PunchTweenDriver::Apply(float progress) {
  if (Transform* target = target_.Get()) {
    from_.WriteWithOffset(*target, channel_, punch_ * Wave(progress, vibrato_, elasticity_));
  }
}

}  // namespace engine
