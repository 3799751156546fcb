/*
 * Shakes a transform property along a zigzag of random offsets. Start saves the pose and draws the
 * whole path from the seed; Apply only interpolates between neighbouring offsets and adds the
 * result to the saved pose. Start must run first, as Apply does nothing while the path is empty.
 */
#include "engine/tween/ShakeTweenDriver.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A small generator of our own: a shake must not disturb the game's random sequence.
class ShakeRandom {
 public:
  // A zero state would stay zero under the shifts and xors below, so it is replaced.
  explicit ShakeRandom(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  // Maps the low 24 bits to -1 up to just below 1: 0 gives -1, 0x800000 gives 0.
  float Signed() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFFu) / static_cast<float>(0x800000u) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

}  // namespace

// Vibrato is swings per second here: 10 over 0.5 seconds makes 5 segments. The minimum of 2 leaves
// at least one offset between the two zero ends.
ShakeTweenDriver::ShakeTweenDriver(Transform& target, TransformChannel channel, float duration,
                                   Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                   std::uint32_t seed)
    : target_(&target),
      channel_(channel),
      strength_(strength),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut),
      seed_(seed),
      points_(std::clamp(static_cast<int>(std::ceil(static_cast<float>(std::max(1, vibrato)) * duration)), 2,
                         1000)) {}

bool ShakeTweenDriver::Start(bool) {
  Transform* target = target_.Get();
  if (target == nullptr) return false;
  from_ = TransformPose::Read(*target);
  offsets_.assign(static_cast<std::size_t>(points_) + 1, Vector3::zero());
  ShakeRandom random(seed_);
  // Randomness 0 keeps the swings on one line, 90 adds up to 1 per axis, 180 up to 2.
  const float spread = randomness_ / 90.0f;
  // Braces evaluate left to right, which fixes the order of the draws and so keeps equal seeds
  // equal.
  Vector3 direction{random.Signed(), random.Signed(), random.Signed()};
  for (int i = 1; i < points_; ++i) {
    // Each swing heads roughly back across the start, bent by the randomness.
    direction = -direction + Vector3{random.Signed(), random.Signed(), random.Signed()} * spread;
    // A nearly zero vector has no usable direction, so the x axis stands in.
    direction = direction.sqrMagnitude() > 1e-8f ? direction.normalized() : Vector3{1.0f, 0.0f, 0.0f};
    const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(points_) : 1.0f;
    offsets_[static_cast<std::size_t>(i)] = Vector3::Scale(direction, strength_) * fade;
  }
  return true;
}

void ShakeTweenDriver::Apply(float progress) {
  Transform* target = target_.Get();
  if (target == nullptr || offsets_.empty()) return;
  const float at = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points_);
  // At progress 1 this stays on the last segment, so that i + 1 is still a valid index.
  const int i = std::min(points_ - 1, static_cast<int>(at));
  const Vector3 offset =
      Vector3::LerpUnclamped(offsets_[static_cast<std::size_t>(i)], offsets_[static_cast<std::size_t>(i) + 1],
                             at - static_cast<float>(i));
  from_.WriteWithOffset(*target, channel_, offset);
}

}  // namespace engine
