/*
 * Holds a colour as four floats and supplies the constants, blending and arithmetic on it.
 * Everything works by value and channel by channel, alpha included, so results can leave the
 * nominal range and stay there until the caller clamps them.
 */
#pragma once

#include <cmath>

namespace engine {

// Linear RGBA colour, channels nominally in [0, 1] (arithmetic does not clamp).
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  // From 8-bit channels, e.g. FromBytes(255, 128, 0).
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // Dividing by 255 maps 255 to exactly 1 and 128 to about 0.502; integers outside 0 to 255 are
    // not clamped.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // With t = 1.5, a channel going from 0 to 1 comes out as 1.5.
  static Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static Color Lerp(Color x, Color y, float t) {
    return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
};

inline Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
inline Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Alpha is multiplied too: tinting alpha 0.5 by alpha 0.5 gives 0.25.
inline Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
inline Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
inline Color operator*(float s, Color x) { return x * s; }
inline Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
// Equal means within 1e-5 on each channel, which absorbs rounding but is not transitive, so it
// does not suit hashing or sorting. A NaN channel makes a colour unequal even to itself.
inline bool operator==(Color x, Color y) {
  return std::fabs(x.r - y.r) < 1e-5f && std::fabs(x.g - y.g) < 1e-5f && std::fabs(x.b - y.b) < 1e-5f &&
         std::fabs(x.a - y.a) < 1e-5f;
}
inline bool operator!=(Color x, Color y) { return !(x == y); }

}  // namespace engine
