/*
 * Samples a Catmull-Rom curve once in Start and then moves the target along it by distance rather
 * than by curve parameter. Start fills samples_ and distances_ in step, so index i in both means
 * the same point. Apply turns progress into a length, and PointAt looks up the two samples around
 * it. Start has to run before Apply has a path to follow.
 */
#include "engine/tween/PathTweenDriver.h"

#include <algorithm>

namespace engine {

// At least 1, because Start divides by the resolution; at most 100 to bound the samples per
// segment.
PathTweenDriver::PathTweenDriver(Transform& target, std::vector<Vector3> waypoints, int resolution,
                                 bool local)
    : target_(&target),
      waypoints_(std::move(waypoints)),
      resolution_(std::clamp(resolution, 1, 100)),
      local_(local) {}

// t = 0 gives p1 and t = 1 gives p2, so neighbouring segments meet at the waypoints. p0 and p3
// only shape the tangents.
Vector3 PathTweenDriver::CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

bool PathTweenDriver::Start(bool relative) {
  Transform* target = target_.Get();
  if (target == nullptr) return false;
  const Vector3 start = local_ ? target->localPosition() : target->position();
  std::vector<Vector3> points{start};
  // Relative waypoints are offsets from the start, not from the waypoint before.
  for (const Vector3& w : waypoints_) points.push_back(relative ? start + w : w);
  // Cleared so that a second Start measures a fresh path instead of extending the old one.
  samples_.clear();
  distances_.clear();
  samples_.push_back(start);
  distances_.push_back(0.0f);
  const int last = static_cast<int>(points.size()) - 1;
  for (int i = 0; i < last; ++i) {
    // The first and last segments lack an outer neighbour, so the end point is used twice there.
    const Vector3 p0 = points[static_cast<std::size_t>(std::max(0, i - 1))];
    const Vector3 p1 = points[static_cast<std::size_t>(i)];
    const Vector3 p2 = points[static_cast<std::size_t>(i + 1)];
    const Vector3 p3 = points[static_cast<std::size_t>(std::min(last, i + 2))];
    // Starts at 1 because s = 0 would repeat the end of the previous segment.
    for (int s = 1; s <= resolution_; ++s) {
      const Vector3 p = CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / static_cast<float>(resolution_));
      distances_.push_back(distances_.back() + (p - samples_.back()).magnitude());
      samples_.push_back(p);
    }
  }
  length_ = distances_.back();
  return true;
}

Vector3 PathTweenDriver::PointAt(float distance) const {
  if (samples_.size() < 2 || length_ <= 0.0f) return samples_.empty() ? Vector3::zero() : samples_.back();
  distance = std::clamp(distance, 0.0f, length_);
  // With distances 0, 2, 5 and distance 3, this finds index 2 and t = (3 - 2) / 3 = 1/3. Distance
  // 0 finds index 0, which is raised to 1 so that i - 1 stays valid.
  const auto it = std::lower_bound(distances_.begin(), distances_.end(), distance);
  const std::size_t i = std::max<std::size_t>(1, static_cast<std::size_t>(it - distances_.begin()));
  const float span = distances_[i] - distances_[i - 1];
  // The span is zero when the path begins with coinciding samples and the distance is 0.
  const float t = span > 0.0f ? (distance - distances_[i - 1]) / span : 1.0f;
  return Vector3::LerpUnclamped(samples_[i - 1], samples_[i], t);
}

void PathTweenDriver::Apply(float progress) {
  Transform* target = target_.Get();
  if (target == nullptr) return;
  // PointAt clamps the length, so an ease that overshoots 1 rests at the path's end.
  const Vector3 p = PointAt(progress * length_);
  if (local_) {
    target->SetLocalPosition(p);
  } else {
    target->SetPosition(p);
  }
}

}  // namespace engine
