/*
 * Turns a transform by interpolating either Euler angles or quaternions, depending on the mode.
 * Start reads the current rotation and prepares both a change in degrees and an end orientation;
 * Apply and Distance then pick the one their mode needs. Steps are computed from the saved start,
 * so rounding errors do not add up.
 */
#include "engine/tween/RotateTweenDriver.h"

#include <cmath>

namespace engine {
namespace {

// From 350 to 10 the difference is -340, which becomes +20. fmod drops full turns first, so one
// correction is enough.
float ShortDelta(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

RotateTweenDriver::RotateTweenDriver(Transform& target, Vector3 endEuler, RotateMode mode, bool local)
    : target_(&target), end_(endEuler), mode_(mode), local_(local) {}

Quaternion RotateTweenDriver::Read(const Transform& t) const {
  return local_ ? t.localRotation() : t.rotation();
}

void RotateTweenDriver::Write(Transform& t, Quaternion q) const {
  if (local_) {
    t.SetLocalRotation(q);
  } else {
    t.SetRotation(q);
  }
}

bool RotateTweenDriver::Start(bool relative) {
  Transform* target = target_.Get();
  if (target == nullptr) return false;
  fromRotation_ = Read(*target);
  fromEuler_ = fromRotation_.eulerAngles();
  // A relative tween treats the end angles as an amount to add in any mode, so Fast does not
  // shorten them then.
  const bool adds = relative || mode_ == RotateMode::WorldAxisAdd || mode_ == RotateMode::LocalAxisAdd;
  if (adds) {
    change_ = end_;
  } else if (mode_ == RotateMode::Fast) {
    change_ = {ShortDelta(fromEuler_.x, end_.x), ShortDelta(fromEuler_.y, end_.y),
               ShortDelta(fromEuler_.z, end_.z)};
  } else {
    change_ = end_ - fromEuler_;
  }
  // Only ShortestPath uses this end orientation, in Apply and Distance.
  toRotation_ = adds ? fromRotation_ * Quaternion::Euler(end_) : Quaternion::Euler(end_);
  return true;
}

void RotateTweenDriver::Apply(float progress) {
  Transform* target = target_.Get();
  if (target == nullptr) return;
  switch (mode_) {
    case RotateMode::ShortestPath:
      Write(*target, Quaternion::SlerpUnclamped(fromRotation_, toRotation_, progress));
      return;
    case RotateMode::WorldAxisAdd:
      // Multiplying on the left turns about the world axes; LocalAxisAdd multiplies on the right
      // to turn about the object's own.
      Write(*target, Quaternion::Euler(change_ * progress) * fromRotation_);
      return;
    case RotateMode::LocalAxisAdd:
      Write(*target, fromRotation_ * Quaternion::Euler(change_ * progress));
      return;
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
      // Interpolates the angles, not quaternions, because a quaternion end would lose whole turns
      // such as 720.
      Write(*target, Quaternion::Euler(fromEuler_ + change_ * progress));
      return;
  }
}

float RotateTweenDriver::Distance() const {
  if (mode_ == RotateMode::ShortestPath) return Quaternion::Angle(fromRotation_, toRotation_);
  return change_.magnitude();
}

}  // namespace engine
