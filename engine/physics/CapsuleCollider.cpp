/*
 * Casts a ray against a capsule, treated as the side of a cylinder plus a sphere at each end of
 * its axis segment. The shape is first built in world space from the transform; each part then
 * offers its entry distance, and the nearest one becomes the hit.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RaySphere.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
Vector3 Axis(int direction) {
  return direction == 0 ? Vector3::right() : (direction == 1 ? Vector3::up() : Vector3::forward());
}

// Entry through the side of the cylinder of radius r around p0 + y a, 0 <= y <= length.
bool EnterSide(const Ray& ray, Vector3 p0, Vector3 a, float length, float r, float& t) {
  const Vector3 m = ray.origin - p0;
  const float md = Vector3::Dot(m, a);
  const float nd = Vector3::Dot(ray.direction, a);
  const Vector3 dp = ray.direction - a * nd;
  const Vector3 mp = m - a * md;
  const float qa = Vector3::Dot(dp, dp);
  if (qa < 1e-12f) return false;  // along the axis: only the ends can be hit
  const float qb = 2.0f * Vector3::Dot(mp, dp);
  const float qc = Vector3::Dot(mp, mp) - r * r;
  const float disc = qb * qb - 4.0f * qa * qc;
  if (disc < 0.0f) return false;
  const float enter = (-qb - std::sqrt(disc)) / (2.0f * qa);
  const float y = md + enter * nd;
  if (enter < 0.0f || y < 0.0f || y > length) return false;
  t = enter;
  return true;
}

float DistanceToSegment(Vector3 p, Vector3 p0, Vector3 a, float length) {
  const float y = Mathf::Clamp(Vector3::Dot(p - p0, a), 0.0f, length);
  return Vector3::Distance(p, p0 + a * y);
}
}  // namespace

void CapsuleCollider::SetDirection(int axis) {
  // CastShape indexes the scale with this value, so a bad one is logged and the old direction
  // stays.
  if (axis < 0 || axis > 2) {
    Log::Warning("capsule direction must be 0, 1 or 2, not " + std::to_string(axis), "Physics");
    return;
  }
  direction_ = axis;
}

bool CapsuleCollider::CastShape(const Ray& ray, RaycastHit& hit) const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  const int i1 = (direction_ + 1) % 3;
  const int i2 = (direction_ + 2) % 3;
  // The larger cross scale is used, so the section stays round under uneven scaling.
  const float r = radius_ * Mathf::Max(std::fabs(s[i1]), std::fabs(s[i2]));
  if (!(r > 0.0f)) return false;
  // The height includes both caps: height 2 with radius 0.5 leaves a segment of 1. A height below
  // 2r leaves a plain sphere.
  const float length = Mathf::Max(height_ * std::fabs(s[direction_]) - 2.0f * r, 0.0f);
  const Vector3 a = (t.rotation() * Axis(direction_)).normalized();
  const Vector3 p0 = WorldCenter() - a * (length * 0.5f);
  if (DistanceToSegment(ray.origin, p0, a, length) <= r) return false;  // starts inside

  float best = Mathf::Infinity;
  float candidate = 0.0f;
  if (EnterSide(ray, p0, a, length, r, candidate)) best = candidate;
  // Sphere surface hidden inside the capsule cannot win, as the ray enters the outer surface
  // sooner.
  if (RaySphere::Enter(ray, p0, r, candidate)) best = Mathf::Min(best, candidate);
  if (RaySphere::Enter(ray, p0 + a * length, r, candidate)) best = Mathf::Min(best, candidate);
  if (best == Mathf::Infinity) return false;
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  const float y = Mathf::Clamp(Vector3::Dot(hit.point - p0, a), 0.0f, length);
  // Points away from the nearest point of the segment, with length r, not 1.
  hit.normal = hit.point - (p0 + a * y);
  return true;
}

}  // namespace engine
