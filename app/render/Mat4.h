#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace app {

// A 4x4 matrix in OpenGL's column-major order, for the renderer.
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
  const float* data() const { return m.data(); }

  static Mat4 Identity() { return {}; }
  // Translation, then rotation, then scale, as a transform places its object.
  static Mat4 TRS(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
  // World to the view of a camera at `position` turned by `rotation`, looking along its
  // +z with +y up (the engine's convention); the view keeps +z forward.
  static Mat4 View(engine::Vector3 position, engine::Quaternion rotation);
  // Perspective for a view looking along +z; depth maps to -1..1.
  static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
  static Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
  // Screen pixels (origin bottom-left) to clip space.
  static Mat4 Pixels(float width, float height);

  engine::Vector3 TransformPoint(engine::Vector3 p) const;
  engine::Vector3 TransformDirection(engine::Vector3 d) const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace app
