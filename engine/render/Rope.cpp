/*
 * Computes the rope as a row of evenly parameterised points on a sagging curve. Setters and the
 * frame callbacks all end in Refresh, which replaces the points only if they differ.
 */
#include "engine/render/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CloneMap.h"

namespace engine {

void Rope::SetEnds(Transform* start, Transform* end) {
  start_ = start;
  end_ = end;
  ++changeCount_;
  Refresh();
}

void Rope::SetRestLength(float length) {
  const float v = length > 0.0f ? length : 0.0f;
  if (v == restLength_) return;
  restLength_ = v;
  ++changeCount_;
  Refresh();
}

void Rope::SetSegmentCount(int segments) {
  const int v = std::clamp(segments, 1, 256);
  if (v == segments_) return;
  segments_ = v;
  ++changeCount_;
  Refresh();
}

void Rope::Refresh() {
  const Vector3 own = transform().position();
  const Vector3 a = start_ ? start_->position() : own;
  const Vector3 b = end_ ? end_->position() : own;
  const float span = Vector3::Distance(a, b);
  // A parabola of depth s is about span + 8 s^2 / (3 span) long.
  float sag = 0.0f;
  if (restLength_ > span) {
    // Solves that length for s: span 6 and rest length 7 give sqrt(3 * 6 * 1 / 8) = 1.5. Nearly
    // coincident ends hang half the length down instead.
    sag = span > 1e-4f ? std::sqrt(3.0f * span * (restLength_ - span) / 8.0f) : restLength_ * 0.5f;
  }
  std::vector<Vector3> next;
  next.reserve(static_cast<std::size_t>(segments_) + 1);
  for (int i = 0; i <= segments_; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments_);
    // 4t(1 - t) is 0 at both ends and 1 in the middle, where the full sag applies.
    next.push_back(Vector3::LerpUnclamped(a, b, t) + Vector3::down() * (4.0f * sag * t * (1.0f - t)));
  }
  // An unmoved rope keeps its count, which spares RopeMesh a rebuild.
  if (next.size() == points_.size() && std::equal(next.begin(), next.end(), points_.begin())) return;
  points_ = std::move(next);
  ++changeCount_;
}

void Rope::RemapReferences(const CloneMap& map) {
  map.Remap(start_);
  map.Remap(end_);
}

}  // namespace engine
