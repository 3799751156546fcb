/*
 * Reads the current time in each update and turns up to three clock hands to match; a hand that
 * isn't set is skipped.
 */
#include "shell/ui/Hours_Mechanic.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/text/DateTime.h"
#include "shell/ui/UiAnimationTimings.h"

namespace shell {
namespace {

void Point(const engine::Ref<engine::Transform>& hand, float degrees) {
  if (hand) hand->SetLocalRotation(engine::Quaternion::Euler(-90, 0, degrees));
}

}  // namespace

void Hours_Mechanic::Update() {
  const engine::DateTime now = engine::DateTime::Now();
  // At 3:15:30 this gives 3 * 30 + 10 = 100, 15 * 6 = 90 and 30 * 6 = 180 degrees.
  const auto angles = UiAnimationTimings::HandAngles(now.Hour(), now.Minute(), now.Second());
  Point(hours, angles.hours);
  Point(minutes, angles.minutes);
  Point(seconds, angles.seconds);
}

}  // namespace shell
