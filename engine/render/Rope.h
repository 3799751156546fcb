#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

// A strand hanging between two end points (transforms, followed every frame) with a rest
// length: closer ends than the rest length let it sag downwards, farther ones pull it
// straight. The points are world positions, recomputed in LateUpdate (after the tweens
// that move the ends) or on Refresh(). A missing end counts as the rope's own position.
class Rope : public Component {
 public:
  Rope() = default;

  Transform* startPoint() const { return start_.Get(); }
  Transform* endPoint() const { return end_.Get(); }
  void SetEnds(Transform* start, Transform* end);
  float restLength() const { return restLength_; }
  // Negative lengths are taken as 0.
  void SetRestLength(float length);
  int segmentCount() const { return segments_; }
  // Kept within 1..256.
  void SetSegmentCount(int segments);

  const std::vector<Vector3>& points() const { return points_; }
  void Refresh();
  // Bumped whenever the points or the settings change.
  int changeCount() const { return changeCount_; }

  void Awake() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  void RemapReferences(const CloneMap& map) override;

 private:
  Ref<Transform> start_;
  Ref<Transform> end_;
  float restLength_ = 1.0f;
  int segments_ = 16;
  std::vector<Vector3> points_;
  int changeCount_ = 0;
};

}  // namespace engine
