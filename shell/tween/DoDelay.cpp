/*
 * Passes the callback as atEnd, so it runs before the completion handlers.
 */
#include "shell/tween/DoDelay.h"

namespace shell {

DoDelay& DoDelay::Play(float duration, std::function<void()> callback) {
  Start(duration, nullptr, std::move(callback));
  return *this;
}

}  // namespace shell
