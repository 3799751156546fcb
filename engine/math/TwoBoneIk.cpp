#include "engine/math/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// A unit vector at right angles to `axis`: the pole's side when it has one.
Vector3 BendDirection(Vector3 axis, Vector3 towardsPole) {
  const Vector3 side = Vector3::ProjectOnPlane(towardsPole, axis);
  if (side.sqrMagnitude() > kTiny * kTiny) return side.normalized();
  // No usable pole: any perpendicular, picked the same way every time.
  const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
  return Vector3::Cross(Vector3::Cross(axis, helper), axis).normalized();
}

}  // namespace

TwoBoneIk::Solution TwoBoneIk::Solve(Vector3 root, Vector3 target, Vector3 pole, float upperLength,
                                     float lowerLength) {
  const float a = std::max(0.0f, upperLength);
  const float b = std::max(0.0f, lowerLength);
  const Vector3 toTarget = target - root;
  const float distance = toTarget.magnitude();
  // A target on the root gives no direction: reach across the pole's side,
  // so the elbow still bends towards the pole.
  Vector3 axis = distance > kTiny ? toTarget / distance : Vector3::zero();
  if (distance <= kTiny) {
    Vector3 towardsPole = (pole - root).normalized();
    if (towardsPole.sqrMagnitude() < 0.5f) towardsPole = Vector3::up();
    axis = BendDirection(towardsPole, Vector3::zero());
  }

  const float longest = a + b;
  const float shortest = std::fabs(a - b);
  const float reach = std::clamp(distance, shortest, longest);

  Solution out;
  out.reached = distance >= shortest - kTiny && distance <= longest + kTiny;
  out.tip = out.reached ? target : root + axis * reach;
  if (reach < kTiny) {
    // Folded flat on itself (equal bones, target on the root): the elbow
    // sticks out towards the pole.
    out.middle = root + BendDirection(axis, pole - root) * a;
    return out;
  }
  // Law of cosines at the root: how far along the reach the elbow sits and how
  // far it stands off it.
  const float along = (a * a + reach * reach - b * b) / (2.0f * reach);
  const float off = std::sqrt(std::max(0.0f, a * a - along * along));
  out.middle = root + axis * along + BendDirection(axis, pole - root) * off;
  return out;
}

}  // namespace engine
