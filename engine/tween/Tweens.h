#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The tween manager of the current world (World::Current()), for code that has no world
// at hand: `Tweens::CreateSequence()`, `Tweens::KillAll()`.
class Tweens {
 public:
  // Without a current world this is a detached manager whose tweens never run (logged).
  static TweenManager& Manager();

  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return Manager().To<T>(std::move(getter), std::move(setter), end, duration);
  }
  template <class T>
  static Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
    return Manager().Value<T>(from, to, duration, std::move(onValue));
  }
  static Sequence CreateSequence() { return Manager().CreateSequence(); }
  static Sequence DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false) {
    return Manager().DelayedCall(delay, std::move(callback), ignoreTimeScale);
  }
  static int Kill(const void* target, bool complete = false) { return Manager().Kill(target, complete); }
  static int KillById(std::string_view id, bool complete = false) { return Manager().KillById(id, complete); }
  static int KillAll(bool complete = false) { return Manager().KillAll(complete); }
  static int Complete(const void* target) { return Manager().Complete(target); }
  static bool IsTweening(const void* target) { return Manager().IsTweening(target); }
  static void SetCapacity(int tweens, int sequences) { Manager().SetCapacity(tweens, sequences); }
};

}  // namespace engine
