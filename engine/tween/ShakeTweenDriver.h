#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/TransformChannel.h"
#include "engine/scene/TransformPose.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Shakes a local property around its start value and ends exactly on it.
// The shake's path is drawn once from `seed`, so equal seeds shake equally.
class ShakeTweenDriver final : public TweenDriver {
 public:
  ShakeTweenDriver(Transform& target, TransformChannel channel, float duration, Vector3 strength, int vibrato,
                   float randomness, bool fadeOut, std::uint32_t seed);

  bool Start(bool relative) override;
  void Apply(float progress) override;
  float Distance() const override { return strength_.magnitude(); }
  bool Alive() const override { return target_.Get() != nullptr; }

 private:
  Ref<Transform> target_;
  TransformChannel channel_;
  Vector3 strength_;
  float randomness_;
  bool fadeOut_;
  std::uint32_t seed_;
  int points_;
  std::vector<Vector3> offsets_;  // offsets_[0] and the last are zero
  TransformPose from_;
};

}  // namespace engine
