/*
 * Tweens a Vector3 by passing the callback an unclamped lerp, so eased progress below 0 or above 1
 * leaves the segment.
 */
#include "shell/tween/DoVector.h"

namespace shell {

DoVector& DoVector::Play(engine::Vector3 start, engine::Vector3 end, float duration,
                         std::function<void(engine::Vector3)> callback) {
  Start(
      duration,
      [start, end, callback = std::move(callback)](float e) {
        if (callback) callback(engine::Vector3::LerpUnclamped(start, end, e));
      },
      nullptr);
  return *this;
}

}  // namespace shell
