#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/RoutineWaits.h"
#include "engine/tween/TweenState.h"

namespace engine {

class TweenManager;

// A weak handle to a running tween or sequence. Copies refer to the same tween; a
// handle whose tween was killed (or whose manager is gone) is inert: queries read
// false or 0 and controls do nothing.
class TweenBase {
 public:
  TweenBase() = default;

  bool IsActive() const;   // not killed yet (a kept, completed tween is still active)
  bool IsPlaying() const;  // active, not paused, not complete
  bool IsComplete() const;
  bool IsNested() const;  // part of a sequence, which then drives it
  // One loop, or every loop with `includeLoops` (infinity for endless loops).
  float Duration(bool includeLoops = true) const;
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;

  void Play() const;
  void Pause() const;
  void TogglePause() const;
  // Back to the start values and paused; a kept sequence can then be played again.
  void Rewind() const;
  void Restart() const;
  // Jumps to the end, raising the completion callbacks; an endless tween ends its current loop.
  void Complete() const;
  // Stops the tween for good; with `complete` it first jumps to the end.
  void Kill(bool complete = false) const;

  // `co_await tween;` in a routine goes on at the first routine step after the tween has
  // completed or was killed (a paused tween keeps it waiting).
  operator WaitUntil() const {
    return WaitUntil([](const TweenBase& handle) { return !handle.IsActive() || handle.IsComplete(); },
                     *this);
  }

  // Called once when the tween completes or is killed, whichever comes first.
  void AddEndListener(std::function<void()> listener) const;

  friend bool operator==(const TweenBase& a, const TweenBase& b) {
    return a.manager_ == b.manager_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

 protected:
  TweenBase(std::shared_ptr<TweenManager*> manager, std::uint32_t slot, std::uint32_t generation)
      : manager_(std::move(manager)), slot_(slot), generation_(generation) {}

  TweenManager* Manager() const;
  TweenState* State() const;
  // State() when options that change the tween's length may still be set.
  TweenState* UnplacedState() const;

  std::shared_ptr<TweenManager*> manager_;
  std::uint32_t slot_ = kNoTweenSlot;
  std::uint32_t generation_ = 0;

  friend class TweenManager;
};

}  // namespace engine
