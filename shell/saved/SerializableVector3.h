#pragma once

#include "engine/text/Json.h"

#include "engine/math/Vector3.h"

namespace shell {

// A vector that can be saved as JSON ({"X":..,"Y":..,"Z":..}).
class SerializableVector3 {
 public:
  SerializableVector3() = default;
  SerializableVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}

  engine::Vector3 Get() const { return {X, Y, Z}; }

  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
};
ENGINE_JSON_RECORD(SerializableVector3, X, Y, Z)

}  // namespace shell
