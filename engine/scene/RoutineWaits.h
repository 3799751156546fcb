#pragma once

#include <functional>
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
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  std::function<bool()> pred;
};

}  // namespace engine
