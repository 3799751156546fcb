#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tween shortcuts on transforms. Each tween is tagged with the transform as its target
// (`Tweens::Kill(&transform)` stops them) and stops by itself when the object is destroyed.
// They run in the transform's world.

Tween DoMove(Transform& t, Vector3 to, float duration);
Tween DoMoveX(Transform& t, float to, float duration);
Tween DoMoveY(Transform& t, float to, float duration);
Tween DoMoveZ(Transform& t, float to, float duration);
Tween DoLocalMove(Transform& t, Vector3 to, float duration);
Tween DoLocalMoveX(Transform& t, float to, float duration);
Tween DoLocalMoveY(Transform& t, float to, float duration);
Tween DoLocalMoveZ(Transform& t, float to, float duration);

Tween DoRotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DoLocalRotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DoRotateQuaternion(Transform& t, Quaternion to, float duration);
Tween DoLocalRotateQuaternion(Transform& t, Quaternion to, float duration);

Tween DoScale(Transform& t, Vector3 to, float duration);
Tween DoScale(Transform& t, float to, float duration);

// Local position, rotation (Euler degrees) or scale kicked and vibrating back.
Tween DoPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DoPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DoPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// `randomness` in degrees (0 to 180) bends each swing; with `fadeOut` the shake calms down.
Tween DoShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DoShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DoShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                   bool fadeOut = true);

Tween DoJump(Transform& t, Vector3 to, float jumpPower, int numJumps, float duration);
Tween DoLocalJump(Transform& t, Vector3 to, float jumpPower, int numJumps, float duration);

// Catmull-Rom path from the current position through `waypoints`.
Tween DoPath(Transform& t, std::vector<Vector3> waypoints, float duration, int resolution = 10);
Tween DoLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, int resolution = 10);

Tween DoAnchorPos(RectTransform& t, Vector2 to, float duration);
Tween DoAnchorPosX(RectTransform& t, float to, float duration);
Tween DoAnchorPosY(RectTransform& t, float to, float duration);
Tween DoSizeDelta(RectTransform& t, Vector2 to, float duration);

}  // namespace engine
