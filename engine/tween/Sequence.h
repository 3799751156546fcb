#pragma once

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

// Handle to a sequence: a timeline of nested tweens, intervals and callbacks.
// A sequence is built before its first update; once it has started (or is nested in
// another sequence) it no longer accepts steps. Added tweens must not have started.
class Sequence final : public TweenOptions<Sequence> {
 public:
  Sequence() = default;

  Sequence Append(const Tween& tween) const;
  // Where the step added last starts playing (after its own delay); this one's delay
  // then counts from there.
  Sequence Join(const Tween& tween) const;
  Sequence Insert(float atSeconds, const Tween& tween) const;
  // Shifts everything already there by the tween's length.
  Sequence Prepend(const Tween& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;

  // A sequence is nested like any tween.
  operator Tween() const { return Tween(manager_, slot_, generation_); }

 private:
  using TweenOptions::TweenOptions;
  friend class TweenManager;
};

}  // namespace engine
