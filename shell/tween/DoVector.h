/*
 * Declares the vector tween; Play takes both ends by value, so later changes to them have no
 * effect.
 */
#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "shell/tween/Tween.h"

namespace shell {

class DoVector final : public Tween {
 public:
  explicit DoVector(Key) {}
  DoVector& Play(engine::Vector3 start, engine::Vector3 end, float duration,
                 std::function<void(engine::Vector3)> callback);
};

}  // namespace shell
