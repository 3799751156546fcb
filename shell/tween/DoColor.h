/*
 * Declares the colour tween, whose constructor needs a Key and is therefore reached through
 * Tween::Make.
 */
#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "shell/tween/Tween.h"

namespace shell {

class DoColor final : public Tween {
 public:
  explicit DoColor(Key) {}
  DoColor& Play(engine::Color start, engine::Color end, float duration,
                std::function<void(engine::Color)> callback);
};

}  // namespace shell
