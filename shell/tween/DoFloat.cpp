/*
 * Tweens a number as start + (end - start) * e: from 10 to 20, 0.5 gives 15 and 1.1 gives 21.
 */
#include "shell/tween/DoFloat.h"

namespace shell {

DoFloat& DoFloat::Play(float start, float end, float duration, std::function<void(float)> callback) {
  Start(
      duration,
      [start, end, callback = std::move(callback)](float e) {
        if (callback) callback(start + (end - start) * e);
      },
      nullptr);
  return *this;
}

}  // namespace shell
