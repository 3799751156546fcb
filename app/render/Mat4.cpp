#include "app/render/Mat4.h"

#include <cmath>

namespace app {

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
      r.at(row, col) = sum;
    }
  }
  return r;
}

Mat4 Mat4::TRS(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale) {
  Mat4 r;
  const engine::Vector3 axes[3] = {rotation * engine::Vector3{scale.x, 0, 0},
                                   rotation * engine::Vector3{0, scale.y, 0},
                                   rotation * engine::Vector3{0, 0, scale.z}};
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = axes[c].x;
    r.at(1, c) = axes[c].y;
    r.at(2, c) = axes[c].z;
    r.at(3, c) = 0.0f;
  }
  r.at(0, 3) = position.x;
  r.at(1, 3) = position.y;
  r.at(2, 3) = position.z;
  r.at(3, 3) = 1.0f;
  return r;
}

Mat4 Mat4::View(engine::Vector3 position, engine::Quaternion rotation) {
  // The inverse of the camera's rotation and translation: rows are its axes.
  const engine::Vector3 axes[3] = {rotation * engine::Vector3::right(), rotation * engine::Vector3::up(),
                                   rotation * engine::Vector3::forward()};
  Mat4 r;
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) = axes[row].x;
    r.at(row, 1) = axes[row].y;
    r.at(row, 2) = axes[row].z;
    r.at(row, 3) = -engine::Vector3::Dot(axes[row], position);
  }
  return r;
}

Mat4 Mat4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(verticalFovDegrees * 3.14159265f / 360.0f);
  Mat4 r;
  r.m.fill(0.0f);
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // View z is forward, so the depth grows with z and w is +z.
  r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  r.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  r.at(3, 2) = 1.0f;
  return r;
}

Mat4 Mat4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
  Mat4 r;
  r.at(0, 0) = 1.0f / (halfHeight * aspect);
  r.at(1, 1) = 1.0f / halfHeight;
  r.at(2, 2) = 2.0f / (farPlane - nearPlane);
  r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Mat4 Mat4::Pixels(float width, float height) {
  Mat4 r;
  r.at(0, 0) = 2.0f / width;
  r.at(1, 1) = 2.0f / height;
  r.at(0, 3) = -1.0f;
  r.at(1, 3) = -1.0f;
  return r;
}

engine::Vector3 Mat4::TransformPoint(engine::Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

engine::Vector3 Mat4::TransformDirection(engine::Vector3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

}  // namespace app
