#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Turns a transform to (or by) Euler angles in one of the rotate modes.
class RotateTweenDriver final : public TweenDriver {
 public:
  RotateTweenDriver(Transform& target, Vector3 endEuler, RotateMode mode, bool local);

  bool Start(bool relative) override;
  void Apply(float progress) override;
  float Distance() const override;
  bool Alive() const override { return target_.Get() != nullptr; }

 private:
  Quaternion Read(const Transform& t) const;
  void Write(Transform& t, Quaternion q) const;

  Ref<Transform> target_;
  Vector3 end_;
  RotateMode mode_;
  bool local_;
  Quaternion fromRotation_;
  Quaternion toRotation_;
  Vector3 fromEuler_;
  Vector3 change_;  // in degrees
};

}  // namespace engine
