/*
 * Offers the ready-made tweens for transforms and UI rectangles. Plain values go through Property,
 * which wraps a getter and a setter in a TargetTweenDriver; motions with a shape of their own
 * bring a special driver to Driven. Both routes end in the manager of the target's world, with the
 * target as the tag. Start values are not read here but in the driver's Start, so a tween begins
 * from wherever the target is by then.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/scene/World.h"
#include "engine/tween/JumpTweenDriver.h"
#include "engine/tween/PathTweenDriver.h"
#include "engine/tween/PunchTweenDriver.h"
#include "engine/tween/RotateTweenDriver.h"
#include "engine/tween/ShakeTweenDriver.h"
#include "engine/tween/TargetTweenDriver.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Uses the component's own world, so a tween runs with the scene its target lives in.
TweenManager& ManagerOf(const Component& c) { return c.world().System<TweenManager>(); }

// Callers name C and T explicitly: a lambda converts to a function pointer only when the types
// need not be deduced from it. For the same reason the lambdas must not capture anything.
template <class C, class T>
Tween Property(C& target, T (*get)(const C&), void (*set)(C&, const T&), T to, float duration) {
  return ManagerOf(target).Create(std::make_unique<TargetTweenDriver<C, T>>(target, get, set, to), duration,
                                  &target);
}

// The driver must already hold the same target; passing it here only selects the manager and sets
// the tag.
Tween Driven(Transform& target, std::unique_ptr<TweenDriver> driver, float duration) {
  return ManagerOf(target).Create(std::move(driver), duration, &target);
}

Tween Shake(Transform& t, TransformChannel channel, float duration, Vector3 strength, int vibrato,
            float randomness, bool fadeOut) {
  // The seed is drawn once per tween, at creation, so starting the driver again repeats the same
  // shake.
  const std::uint32_t seed = ManagerOf(t).NextSeed();
  // The duration is needed twice: the driver derives its number of swings from it, and the manager
  // times the tween by it.
  return Driven(
      t,
      std::make_unique<ShakeTweenDriver>(t, channel, duration, strength, vibrato, randomness, fadeOut, seed),
      duration);
}

}  // namespace

// Writes the world position, so the target keeps to its line even while its parent moves.
Tween DoMove(Transform& t, Vector3 to, float duration) {
  return Property<Transform, Vector3>(
      t, [](const Transform& x) { return x.position(); },
      [](Transform& x, const Vector3& v) { x.SetPosition(v); }, to, duration);
}

// Single-axis moves keep the other axes live, so two of them can run together.
Tween DoMoveX(Transform& t, float to, float duration) {
  return Property<Transform, float>(
      t, [](const Transform& x) { return x.position().x; },
      [](Transform& x, const float& v) {
        // Reads the position at each write. A copy kept from the start would undo what a y or z
        // tween has written since.
        Vector3 p = x.position();
        p.x = v;
        x.SetPosition(p);
      },
      to, duration);
}

// Like DoMoveX for y: x and z are taken from the current position on each write.
Tween DoMoveY(Transform& t, float to, float duration) {
  return Property<Transform, float>(
      t, [](const Transform& x) { return x.position().y; },
      [](Transform& x, const float& v) {
        Vector3 p = x.position();
        p.y = v;
        x.SetPosition(p);
      },
      to, duration);
}

// Like DoMoveX for z: x and y are taken from the current position on each write.
Tween DoMoveZ(Transform& t, float to, float duration) {
  return Property<Transform, float>(
      t, [](const Transform& x) { return x.position().z; },
      [](Transform& x, const float& v) {
        Vector3 p = x.position();
        p.z = v;
        x.SetPosition(p);
      },
      to, duration);
}

// Works in the parent's space, so the target is carried along when the parent moves.
Tween DoLocalMove(Transform& t, Vector3 to, float duration) {
  return Property<Transform, Vector3>(
      t, [](const Transform& x) { return x.localPosition(); },
      [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); }, to, duration);
}

// This is x in the parent's space; under a turned parent it runs along another world direction
// than DoMoveX.
Tween DoLocalMoveX(Transform& t, float to, float duration) {
  return Property<Transform, float>(
      t, [](const Transform& x) { return x.localPosition().x; },
      [](Transform& x, const float& v) {
        Vector3 p = x.localPosition();
        p.x = v;
        x.SetLocalPosition(p);
      },
      to, duration);
}

Tween DoLocalMoveY(Transform& t, float to, float duration) {
  return Property<Transform, float>(
      t, [](const Transform& x) { return x.localPosition().y; },
      [](Transform& x, const float& v) {
        // Only y is replaced, so local x and z tweens can run alongside.
        Vector3 p = x.localPosition();
        p.y = v;
        x.SetLocalPosition(p);
      },
      to, duration);
}

Tween DoLocalMoveZ(Transform& t, float to, float duration) {
  return Property<Transform, float>(
      t, [](const Transform& x) { return x.localPosition().z; },
      [](Transform& x, const float& v) {
        // Only z is replaced, so local x and y tweens can run alongside.
        Vector3 p = x.localPosition();
        p.z = v;
        x.SetLocalPosition(p);
      },
      to, duration);
}

// With WorldAxisAdd or LocalAxisAdd, toEuler is an amount to add; in the other modes it is the
// goal, unless the tween is relative.
Tween DoRotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode) {
  return Driven(t, std::make_unique<RotateTweenDriver>(t, toEuler, mode, false), duration);
}

// The flag makes the driver read and write the rotation relative to the parent; the modes work as
// in DoRotate.
Tween DoLocalRotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode) {
  return Driven(t, std::make_unique<RotateTweenDriver>(t, toEuler, mode, true), duration);
}

// Takes the property route instead of RotateTweenDriver, so no RotateMode applies, and a
// quaternion goal cannot ask for extra full turns.
Tween DoRotateQuaternion(Transform& t, Quaternion to, float duration) {
  return Property<Transform, Quaternion>(
      t, [](const Transform& x) { return x.rotation(); },
      [](Transform& x, const Quaternion& q) { x.SetRotation(q); }, to, duration);
}

// As DoRotateQuaternion, but relative to the parent.
Tween DoLocalRotateQuaternion(Transform& t, Quaternion to, float duration) {
  return Property<Transform, Quaternion>(
      t, [](const Transform& x) { return x.localRotation(); },
      [](Transform& x, const Quaternion& q) { x.SetLocalRotation(q); }, to, duration);
}

// There is only a local variant: the scale is read and written relative to the parent.
Tween DoScale(Transform& t, Vector3 to, float duration) {
  return Property<Transform, Vector3>(
      t, [](const Transform& x) { return x.localScale(); },
      [](Transform& x, const Vector3& v) { x.SetLocalScale(v); }, to, duration);
}

// Uniform goal, but the axes still start from their own values: from (1, 2, 3) to 2, x grows, y
// stays and z shrinks.
Tween DoScale(Transform& t, float to, float duration) { return DoScale(t, Vector3{to, to, to}, duration); }

// The punch is the full kick; the wave fades from the start, so its peaks stay below that. The
// target ends where it began.
Tween DoPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Driven(t,
                std::make_unique<PunchTweenDriver>(t, TransformChannel::Position, punch, vibrato, elasticity),
                duration);
}

// Same wave as DoPunchPosition on the rotation channel. The driver raises a vibrato below 1 to 1
// and clamps elasticity to 0 to 1.
Tween DoPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Driven(t,
                std::make_unique<PunchTweenDriver>(t, TransformChannel::Rotation, punch, vibrato, elasticity),
                duration);
}

Tween DoPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Driven(t, std::make_unique<PunchTweenDriver>(t, TransformChannel::Scale, punch, vibrato, elasticity),
                duration);
}

// Strength is per axis, so a zero component keeps that axis still. Without fadeOut the swings keep
// their size until the last segment, which still leads back to zero.
Tween DoShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
  return Shake(t, TransformChannel::Position, duration, strength, vibrato, randomness, fadeOut);
}

Tween DoShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
  return Shake(t, TransformChannel::Rotation, duration, strength, vibrato, randomness, fadeOut);
}

Tween DoShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut) {
  return Shake(t, TransformChannel::Scale, duration, strength, vibrato, randomness, fadeOut);
}

// The final flag selects world space here and local space in DoLocalJump.
Tween DoJump(Transform& t, Vector3 to, float jumpPower, int numJumps, float duration) {
  return Driven(t, std::make_unique<JumpTweenDriver>(t, to, jumpPower, numJumps, false), duration);
}

Tween DoLocalJump(Transform& t, Vector3 to, float jumpPower, int numJumps, float duration) {
  return Driven(t, std::make_unique<JumpTweenDriver>(t, to, jumpPower, numJumps, true), duration);
}

// The waypoints leave out the starting point, which the driver puts in front. Three waypoints at
// resolution 10 give three segments and 31 samples.
Tween DoPath(Transform& t, std::vector<Vector3> waypoints, float duration, int resolution) {
  return Driven(t, std::make_unique<PathTweenDriver>(t, std::move(waypoints), resolution, false), duration);
}

// Waypoints are in the parent's space. The vector is taken by value and moved on, so a temporary
// is not copied.
Tween DoLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, int resolution) {
  return Driven(t, std::make_unique<PathTweenDriver>(t, std::move(waypoints), resolution, true), duration);
}

Tween DoAnchorPos(RectTransform& t, Vector2 to, float duration) {
  return Property<RectTransform, Vector2>(
      t, [](const RectTransform& x) { return x.anchoredPosition(); },
      [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); }, to, duration);
}

Tween DoAnchorPosX(RectTransform& t, float to, float duration) {
  return Property<RectTransform, float>(
      t, [](const RectTransform& x) { return x.anchoredPosition().x; },
      [](RectTransform& x, const float& v) {
        // Takes y from the current value, so DoAnchorPosX and DoAnchorPosY can run together on one
        // rectangle.
        x.SetAnchoredPosition({v, x.anchoredPosition().y});
      },
      to, duration);
}

Tween DoAnchorPosY(RectTransform& t, float to, float duration) {
  return Property<RectTransform, float>(
      t, [](const RectTransform& x) { return x.anchoredPosition().y; },
      [](RectTransform& x, const float& v) {
        // The mirror case: x stays live and only y is driven.
        x.SetAnchoredPosition({x.anchoredPosition().x, v});
      },
      to, duration);
}

// Drives both components, so it would overwrite another tween of the same size, unlike the
// single-axis anchor tweens.
Tween DoSizeDelta(RectTransform& t, Vector2 to, float duration) {
  return Property<RectTransform, Vector2>(
      t, [](const RectTransform& x) { return x.sizeDelta(); },
      [](RectTransform& x, const Vector2& v) { x.SetSizeDelta(v); }, to, duration);
}

}  // namespace engine
