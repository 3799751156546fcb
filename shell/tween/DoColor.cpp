/*
 * Tweens a colour by passing the callback an unclamped lerp, so an interpolator that overshoots 1
 * goes past the end colour.
 */
#include "shell/tween/DoColor.h"

namespace shell {

DoColor& DoColor::Play(engine::Color start, engine::Color end, float duration,
                       std::function<void(engine::Color)> callback) {
  Start(
      duration,
      [start, end, callback = std::move(callback)](float e) {
        if (callback) callback(engine::Color::LerpUnclamped(start, end, e));
      },
      nullptr);
  return *this;
}

}  // namespace shell
