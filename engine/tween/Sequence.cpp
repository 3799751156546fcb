/*
 * Lets callers build a timeline by chaining. Each method looks up the state behind the handle,
 * does nothing if there is none, and returns the handle so the chain goes on. The timeline's end
 * (duration) and the start of the last step (lastInsertAt) decide where new steps go.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Append(const Tween& tween) const {
  if (TweenState* state = State()) Manager()->AddStep(slot_, state->duration, tween, false);
  return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
  if (TweenState* state = State()) Manager()->AddStep(slot_, state->lastInsertAt, tween, false);
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
  if (State() != nullptr) Manager()->AddStep(slot_, atSeconds, tween, false);
  return *this;
}

Sequence Sequence::Prepend(const Tween& tween) const {
  if (State() != nullptr) Manager()->AddStep(slot_, 0.0f, tween, true);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  TweenState* state = State();
  // This edits the state directly, so it has to check for itself that the sequence still takes
  // steps.
  if (state != nullptr && Manager()->AcceptsSteps(*state)) {
    // Set before the duration grows: appending 1 second to a 2 second sequence puts a following
    // Join at 2 and an Append at 3.
    state->lastInsertAt = state->duration;
    state->duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  TweenState* state = State();
  if (state != nullptr && Manager()->AcceptsSteps(*state)) {
    Manager()->Shift(*state, std::max(0.0f, seconds));
    // Set after the shift, so a following Join starts with the new gap.
    state->lastInsertAt = 0.0f;
  }
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  if (TweenState* state = State()) Manager()->AddCallback(*state, state->duration, std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  if (TweenState* state = State()) Manager()->AddCallback(*state, atSeconds, std::move(callback));
  return *this;
}

}  // namespace engine
