#pragma once

#include <functional>

#include "shell/tween/Tween.h"

namespace shell {

// Waits `duration` seconds of scaled time, calls back once, then completes.
class DoDelay final : public Tween {
 public:
  explicit DoDelay(Key) {}
  DoDelay& Play(float duration, std::function<void()> callback);
};

}  // namespace shell
