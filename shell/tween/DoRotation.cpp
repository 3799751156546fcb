/*
 * Tweens a rotation by passing the callback an unclamped lerp of the two quaternions; an empty
 * callback is skipped while the tween still runs out.
 */
#include "shell/tween/DoRotation.h"

namespace shell {

DoRotation& DoRotation::Play(engine::Quaternion start, engine::Quaternion end, float duration,
                             std::function<void(engine::Quaternion)> callback) {
  Start(
      duration,
      [start, end, callback = std::move(callback)](float e) {
        if (callback) callback(engine::Quaternion::LerpUnclamped(start, end, e));
      },
      nullptr);
  return *this;
}

}  // namespace shell
