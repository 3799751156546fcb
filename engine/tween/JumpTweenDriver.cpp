#include "engine/tween/JumpTweenDriver.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpTweenDriver::JumpTweenDriver(Transform& target, Vector3 end, float power, int jumps, bool local)
    : target_(&target), end_(end), power_(power), jumps_(std::max(1, jumps)), local_(local) {}

bool JumpTweenDriver::Start(bool relative) {
  Transform* target = target_.Get();
  if (target == nullptr) return false;
  from_ = local_ ? target->localPosition() : target->position();
  to_ = relative ? from_ + end_ : end_;
  return true;
}

void JumpTweenDriver::Apply(float progress) {
  Transform* target = target_.Get();
  if (target == nullptr) return;
  Vector3 p = Vector3::LerpUnclamped(from_, to_, progress);
  // Each hop is a parabola over its share of the way; it lands on the line at every hop's end.
  const float hops = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(jumps_);
  const float phase = hops - std::floor(hops);
  p.y += power_ * 4.0f * phase * (1.0f - phase);
  if (local_) {
    target->SetLocalPosition(p);
  } else {
    target->SetPosition(p);
  }
}

}  // namespace engine
