#pragma once

#include <cmath>

namespace engine {

struct Vector3;

// A 2-D vector of floats. Converts implicitly to and from Vector3 (z dropped / 0).
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A vector of length 1e-5 or less gives zero rather than a division by almost nothing, so the
  // result does not always have length 1.
  Vector2 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : zero();
  }
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }
  // Only declared here: the body needs the complete Vector3 and so stands in Vector3.h.
  operator Vector3() const;

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  // Returns the target itself once it is within maxDelta, so repeated steps end exactly on it.
  // From {0, 0} towards {3, 4} by 1 gives {0.6, 0.8}. A negative maxDelta moves away; the m == 0
  // test then prevents a division by zero.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    const Vector2 d{target.x - current.x, target.y - current.y};
    const float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta};
  }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    const float m = v.magnitude();
    return m > maxLength ? Vector2{v.x / m * maxLength, v.y / m * maxLength} : v;
  }
  // Unsigned angle in degrees.
  static float Angle(Vector2 from, Vector2 to);
  static float SignedAngle(Vector2 from, Vector2 to);
};

inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
inline Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
inline Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
inline Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
inline Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
inline Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float s) { return a = a * s; }
inline Vector2& operator/=(Vector2& a, float s) { return a = a / s; }
// Equal when closer than 1e-5, so values that went through arithmetic still compare equal.
inline bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

inline float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  // A zero vector has no direction; its angle to anything counts as 0.
  if (denom < 1e-15f) return 0.0f;
  float c = Dot(from, to) / denom;
  // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos would return
  // NaN.
  c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
  return std::acos(c) * 57.29578f;
}

// Positive is counterclockwise with x right and y up: right to up gives 90, up to right -90. A
// cross product of zero counts as positive, so opposite vectors give +180.
inline float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  const float sign = (from.x * to.y - from.y * to.x) >= 0.0f ? 1.0f : -1.0f;
  return Angle(from, to) * sign;
}

}  // namespace engine

#include "engine/math/Vector3.h"
