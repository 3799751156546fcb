/*
 * Solves a two-bone arm each frame in LateUpdate. The authored local rotations saved in Awake are
 * restored first, then Bend swings the upper arm and forearm towards the weighted goal, and last
 * the hand is blended to the target's rotation. That order matters, because turning a parent bone
 * also moves and turns the bones below it.
 */
#include "match/minigames/RightArmIk.h"

#include "engine/math/Mathf.h"
#include "engine/math/TwoBoneIk.h"
#include "engine/math/Vector3.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"

namespace match {
namespace {

// Turns `bone` (about its own position) so that the point `from` lands on the
// line towards `to`.
void Aim(engine::Transform& bone, engine::Vector3 from, engine::Vector3 to) {
  const engine::Vector3 origin = bone.position();
  const engine::Vector3 now = from - origin;
  const engine::Vector3 wanted = to - origin;
  // A direction shorter than about 0.00001 has no usable heading, so the bone is left as it is.
  if (now.sqrMagnitude() < 1e-10f || wanted.sqrMagnitude() < 1e-10f) return;
  // Multiplying on the left applies the turn in world space, on top of the rotation the bone
  // already has.
  bone.SetRotation(engine::Quaternion::FromToRotation(now, wanted) * bone.rotation());
}

}  // namespace

void RightArmIk::Awake() {
  if (upperArm) _upperRest = upperArm->localRotation();
  if (forearm) _forearmRest = forearm->localRotation();
  if (hand) _handRest = hand->localRotation();
}

void RightArmIk::RestorePose() {
  upperArm->SetLocalRotation(_upperRest);
  forearm->SetLocalRotation(_forearmRest);
  hand->SetLocalRotation(_handRest);
}

void RightArmIk::LateUpdate() {
  // RestorePose and Bend dereference the bones without checking, so this test has to stay ahead of
  // them.
  if (!upperArm || !forearm || !hand) return;
  // From the authored pose each frame: the weights blend from it, not from
  // last frame's solution.
  RestorePose();
  if (!target) return;
  const float wPosition = engine::Mathf::Clamp01(positionWeight);
  const float wRotation = engine::Mathf::Clamp01(rotationWeight);
  if (wPosition > 0.0f) Bend(*upperArm, *forearm, *hand, *target);
  // Comes after Bend, which changes the hand's world rotation through its parents.
  if (wRotation > 0.0f)
    hand->SetRotation(engine::Quaternion::Slerp(hand->rotation(), target->rotation(), wRotation));
}

void RightArmIk::Bend(engine::Transform& upper, engine::Transform& lower, engine::Transform& end,
                      engine::Transform& goal) {
  const engine::Vector3 shoulder = upper.position();
  const engine::Vector3 elbow = lower.position();
  const engine::Vector3 wrist = end.position();
  // The weight shifts the goal, not the solved angles: at 0.5 the arm reaches for the point
  // halfway between the posed wrist and the target.
  const engine::Vector3 aim =
      engine::Vector3::Lerp(wrist, goal.position(), engine::Mathf::Clamp01(positionWeight));
  const engine::Vector3 bendTowards = pole ? pole->position() : elbow;
  // Bone lengths are measured from the current joint positions, so no separate length settings
  // need to be kept in step with the figure.
  const auto solved =
      engine::TwoBoneIk::Solve(shoulder, aim, bendTowards, engine::Vector3::Distance(shoulder, elbow),
                               engine::Vector3::Distance(elbow, wrist));
  Aim(upper, elbow, solved.middle);
  // The wrist is read again here because aiming the upper arm has carried the forearm and hand
  // along; the earlier `wrist` value is out of date by now.
  Aim(lower, end.position(), solved.tip);
}

void RightArmIk::RemapReferences(const engine::CloneMap& map) {
  map.Remap(upperArm);
  map.Remap(forearm);
  map.Remap(hand);
  map.Remap(target);
  map.Remap(pole);
}

}  // namespace match
