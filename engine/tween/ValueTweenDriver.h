/*
 * Interpolates a value between two ends and writes it through a setter. TweenInterpolation
 * supplies the arithmetic for each type, and ValueTweenDriver holds the ends and callbacks. Start
 * must run before Apply or Distance, because it settles both ends they work from.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// How a tweened value type interpolates. The default works for any type with + - and
// scaling by float; integers round to the nearest whole value.
template <class T>
struct TweenInterpolation {
  static T At(const T& from, const T& to, float progress) { return from + (to - from) * progress; }
  // Types using this default also need a magnitude() member, which is why float has its own
  // version.
  static float Distance(const T& from, const T& to) { return (to - from).magnitude(); }
  static T Offset(const T& from, const T& by) { return from + by; }
};

template <>
struct TweenInterpolation<float> {
  // Progress is not clamped: from 0 to 10, a progress of 1.1 gives 11, so overshooting eases work.
  static float At(float from, float to, float progress) { return from + (to - from) * progress; }
  static float Distance(float from, float to) { return std::fabs(to - from); }
  static float Offset(float from, float by) { return from + by; }
};

template <>
struct TweenInterpolation<int> {
  static int At(int from, int to, float progress) {
    // The difference is taken in double because it may not fit an int. From 0 to 10 at 0.25 gives
    // 2.5, which lround takes away from zero to 3.
    return static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * progress));
  }
  static float Distance(int from, int to) {
    return static_cast<float>(std::fabs(static_cast<double>(to) - from));
  }
  static int Offset(int from, int by) { return from + by; }
};

template <>
struct TweenInterpolation<std::int64_t> {
  static std::int64_t At(std::int64_t from, std::int64_t to, float progress) {
    // The difference of two 64-bit values can overflow, so it is taken in floating point.
    const long double value = from + (static_cast<long double>(to) - from) * progress;
    return static_cast<std::int64_t>(std::llround(value));
  }
  static float Distance(std::int64_t from, std::int64_t to) {
    return static_cast<float>(std::fabs(static_cast<long double>(to) - from));
  }
  static std::int64_t Offset(std::int64_t from, std::int64_t by) { return from + by; }
};

template <>
struct TweenInterpolation<Color> {
  static Color At(Color from, Color to, float progress) { return Color::LerpUnclamped(from, to, progress); }
  static float Distance(Color from, Color to) {
    const Color d = to - from;
    // Alpha counts as much as each colour channel.
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
  }
  static Color Offset(Color from, Color by) { return from + by; }
};

// Rotations take the shortest arc; relative means "rotated further by".
template <>
struct TweenInterpolation<Quaternion> {
  static Quaternion At(Quaternion from, Quaternion to, float progress) {
    return Quaternion::SlerpUnclamped(from, to, progress);
  }
  static float Distance(Quaternion from, Quaternion to) { return Quaternion::Angle(from, to); }
  // Quaternion products depend on order, so swapping the operands would give another rotation.
  static Quaternion Offset(Quaternion from, Quaternion by) { return from * by; }
};

// Tweens a value reached through a getter and a setter.
template <class T>
class ValueTweenDriver final : public TweenDriver {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  using AliveCheck = std::function<bool()>;

  ValueTweenDriver(Getter getter, Setter setter, T end, AliveCheck alive = {})
      : getter_(std::move(getter)), setter_(std::move(setter)), alive_(std::move(alive)), end_(end) {}

  // A fixed start: the getter is not needed.
  ValueTweenDriver(T from, T to, Setter setter) : setter_(std::move(setter)), from_(from), end_(to) {}

  bool Start(bool relative) override {
    // Checked before the getter, which may reach into something that is gone.
    if (!Alive()) return false;
    if (getter_) from_ = getter_();
    // end_ stays as given and only to_ is resolved, so a second Start does not add the offset
    // twice: a start of 3 with a relative end of 5 gives 8, and starting again from 4 gives 9.
    to_ = relative ? TweenInterpolation<T>::Offset(from_, end_) : end_;
    return true;
  }
  void Apply(float progress) override {
    // Calling an empty std::function would throw, so a missing setter is skipped.
    if (setter_) setter_(TweenInterpolation<T>::At(from_, to_, progress));
  }
  float Distance() const override { return TweenInterpolation<T>::Distance(from_, to_); }
  // Without a check the value counts as alive.
  bool Alive() const override { return !alive_ || alive_(); }

 private:
  Getter getter_;
  Setter setter_;
  AliveCheck alive_;
  T from_{};
  T end_{};
  T to_{};
};

}  // namespace engine
