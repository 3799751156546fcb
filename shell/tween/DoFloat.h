/*
 * Declares the number tween; Play returns the tween itself so that calls can be chained.
 */
#pragma once

#include <functional>

#include "shell/tween/Tween.h"

namespace shell {

class DoFloat final : public Tween {
 public:
  explicit DoFloat(Key) {}
  DoFloat& Play(float start, float end, float duration, std::function<void(float)> callback);
};

}  // namespace shell
