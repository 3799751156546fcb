#pragma once

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

namespace engine {

// Moves a sequence's play head, and every step of its timeline with it. A sequence plays
// loop by loop; each loop is a segment of its timeline, mapped through the sequence's
// ease and read backwards in the odd loops of a yoyo. Passing over a step seeks it:
// forwards a nested tween starts and plays to its local time, backwards it is set there
// silently (a step not started yet is left alone); a callback fires when the play head
// crosses it either way. The first forward pass after the timeline is entered (the
// first loop, each new loop that restarts from the beginning, after a rewind) also fires
// the callbacks that sit exactly where it begins.
//
// Lives only for one call of the TweenManager, which owns every state it touches.
class TweenTimeline {
 public:
  using LoopPoint = TweenManager::LoopPoint;

  explicit TweenTimeline(TweenManager& manager) : manager_(manager) {}

  // Plays `sequence` from where it is to `to` (never past its last loop), with callbacks
  // when asked; a frame that crosses many loops jumps over all but the last.
  void Goto(TweenState& sequence, LoopPoint to, bool callbacks);
  // Puts a tween or sequence at `to` without a callback (rewind, jumps over loops, and
  // nested steps the play head leaves behind).
  void SetSilently(TweenState& tween, LoopPoint to);

 private:
  void PlaySegment(TweenState& sequence, int loop, float from, float to, bool callbacks);
  void SeekTimeline(TweenState& sequence, float from, float to, bool callbacks);
  void SeekChild(TweenState& child, float time, bool forward, bool callbacks);
  // A position within one loop, through the sequence's ease, to a place on its timeline.
  float MapTimeline(const TweenState& sequence, float position) const;

  TweenManager& manager_;
};

}  // namespace engine
