#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// What a Routine can co_await. Each wait resumes in a later frame than the one in which it
// began (except WaitUntil on a condition that already holds, which does not suspend).

// Scaled seconds of game time: resumes on the first frame whose Time::time() is at or past
// the start time plus `seconds`. Stops counting while the time scale is 0.
struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
};

// Real seconds on the world's clock, whatever the time scale.
struct WaitRealtime {
  explicit WaitRealtime(float s) : seconds(s) {}
  float seconds;
};

// The next frame's routine step.
struct NextFrame {};

// The end of this frame (after LateUpdate and the EndOfFrame systems), or of the next one
// when already there.
struct EndOfFrame {};

// Checked at every frame's routine step until it holds. Anything convertible to WaitUntil
// (a tween, say) can be awaited the same way.
//
// GCC 12 destroys a lambda twice when the lambda is written inside a co_await and owns what
// it captures (a Ref, a shared_ptr, a string, a tween...): the closure object is a temporary
// of the awaited expression, and the compiler's coroutine lowering runs its destructor for
// two copies of it, releasing each owned value once too often. Clang gets it right; nothing
// on the awaiting side can help, as the closure never reaches us intact. So:
//  - a predicate that captures only `this`, pointers, numbers or references to the routine's
//    own locals is taken as it is;
//  - values the wait must own go after the predicate, and the wait keeps its own copies:
//        co_await WaitUntil([](const Ref<Door>& d) { return !d || d->isOpen; }, door);
//  - a named predicate (an lvalue) is copied, whatever it captures.
// A temporary predicate that owns its captures matches no constructor (it is not a
// SafeToAwaitPredicate). Any other braced aggregate that owns something, built inside a
// co_await, meets the same compiler fault.
template <class F>
concept SafeToAwaitPredicate =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
template <class F>
concept AwaitedPredicate = SafeToAwaitPredicate<F> && std::is_invocable_r_v<bool, F&>;

struct WaitUntil {
  template <AwaitedPredicate F>
  explicit WaitUntil(F&& p) : pred(std::forward<F>(p)) {}

  template <SafeToAwaitPredicate F, class... Held>
  requires(sizeof...(Held) > 0 && std::is_invocable_r_v<bool, const std::remove_cvref_t<F>&, const Held&...>)
      WaitUntil(F&& p, const Held&... held)
      : pred([check = std::forward<F>(p), ... kept = held] { return check(kept...); }) {}

  std::function<bool()> pred;
};

}  // namespace engine
