#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Moves along a Catmull-Rom curve from the current position through the waypoints, at an
// even speed: each segment is measured with `resolution` samples.
class PathTweenDriver final : public TweenDriver {
 public:
  PathTweenDriver(Transform& target, std::vector<Vector3> waypoints, int resolution, bool local);

  // The point of the curve through p0..p3 between p1 and p2, t in [0, 1].
  static Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

  bool Start(bool relative) override;
  void Apply(float progress) override;
  float Distance() const override { return length_; }
  bool Alive() const override { return target_.Get() != nullptr; }

 private:
  Vector3 PointAt(float distance) const;

  Ref<Transform> target_;
  std::vector<Vector3> waypoints_;
  int resolution_;
  bool local_;
  std::vector<Vector3> samples_;  // along the curve, evenly in curve parameter
  std::vector<float> distances_;  // running length at each sample
  float length_ = 0.0f;
};

}  // namespace engine
