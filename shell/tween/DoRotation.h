/*
 * Declares the rotation tween, made through Tween::Make because only Tween can create the Key it
 * asks for.
 */
#pragma once

#include <functional>

#include "engine/math/Quaternion.h"
#include "shell/tween/Tween.h"

namespace shell {

class DoRotation final : public Tween {
 public:
  explicit DoRotation(Key) {}
  DoRotation& Play(engine::Quaternion start, engine::Quaternion end, float duration,
                   std::function<void(engine::Quaternion)> callback);
};

}  // namespace shell
