#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/ValueTweenDriver.h"

namespace engine {

// Tweens a property of a scene object through plain accessor functions. Holds the object
// by Ref, so a destroyed target stops the tween instead of being written to.
template <class C, class T>
class TargetTweenDriver final : public TweenDriver {
 public:
  using Getter = T (*)(const C&);
  using Setter = void (*)(C&, const T&);

  TargetTweenDriver(C& target, Getter get, Setter set, T end)
      : target_(&target), get_(get), set_(set), end_(end) {}

  bool Start(bool relative) override {
    C* target = target_.Get();
    if (target == nullptr) return false;
    from_ = get_(*target);
    to_ = relative ? TweenInterpolation<T>::Offset(from_, end_) : end_;
    return true;
  }
  void Apply(float progress) override {
    if (C* target = target_.Get()) set_(*target, TweenInterpolation<T>::At(from_, to_, progress));
  }
  float Distance() const override { return TweenInterpolation<T>::Distance(from_, to_); }
  bool Alive() const override { return target_.Get() != nullptr; }

 private:
  Ref<C> target_;
  Getter get_;
  Setter set_;
  T end_;
  T from_{};
  T to_{};
};

}  // namespace engine
