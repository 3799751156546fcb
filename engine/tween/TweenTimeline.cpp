/*
 * Turns a new loop and position for a sequence into passes over its timeline. Goto cuts the move
 * into per-loop segments, PlaySegment maps each through yoyo and ease, and SeekTimeline visits the
 * entries, handing nested tweens to SeekChild, which goes back through the manager when playing
 * forwards. SetSilently moves the same state without callbacks. Callbacks can kill the root
 * sequence midway, so the playing path checks for that after steps that may run them.
 */
#include "engine/tween/TweenTimeline.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The loop and position a nested tween reached `time` seconds after its delay.
TweenTimeline::LoopPoint At(const TweenState& tween, float time) {
  // An endless nested tween counts as one loop here, so its end is finite.
  const int loops = std::max(1, tween.loops);
  const float length = tween.duration;
  if (length <= 0.0f || time >= length * static_cast<float>(loops)) return {loops, 0.0f};
  // With a duration of 0.5, 3 loops and time 1.2 this gives loop 2, position 0.2; the min keeps
  // rounding from yielding a loop past the last.
  const int loop = std::min(loops - 1, static_cast<int>(std::floor(time / length)));
  return {loop, std::max(0.0f, time - static_cast<float>(loop) * length)};
}

}  // namespace

// ---------------------------------------------------------------- playing

void TweenTimeline::Goto(TweenState& sequence, LoopPoint to, bool callbacks) {
  const bool finite = sequence.loops >= 0;
  if (finite && sequence.completedLoops >= sequence.loops) return;
  const int target = finite ? std::min(to.loops, sequence.loops) : to.loops;
  int loop = sequence.completedLoops;
  float from = sequence.position;
  int stepsCompleted = 0;
  // Too many loops for one update: jump silently to the start of the last one, counting the
  // skipped loops as completed steps.
  if (target - loop > TweenManager::kMaxLoopsPerUpdate) {
    stepsCompleted = target - 1 - loop;
    loop = target - 1;
    from = 0.0f;
    SetSilently(sequence, {loop, 0.0f});
    // The silent jump has already made a forward pass, so the flag is cleared again for callbacks
    // at the start of the loop to fire.
    if (sequence.loopType != LoopType::Yoyo) sequence.timelineEntered = false;
  }
  bool finished = false;
  // From loop 0 at 1.5 to loop 2 at 0.5, with a duration of 2, this plays 1.5 to 2, 0 to 2, then 0
  // to 0.5.
  while (true) {
    const bool last = loop == target;
    const float end = last ? to.position : sequence.duration;
    PlaySegment(sequence, loop, from, end, callbacks);
    if (manager_.Root(sequence).phase == TweenPhase::Killed) return;
    if (last) {
      sequence.completedLoops = loop;
      sequence.position = end;
      break;
    }
    ++loop;
    ++stepsCompleted;
    from = 0.0f;
    sequence.completedLoops = loop;
    sequence.position = 0.0f;
    if (finite && loop >= sequence.loops) {
      finished = true;
      break;
    }
    // A restarting loop first puts its steps back silently; a yoyo carries on from the end it has
    // reached.
    if (sequence.loopType != LoopType::Yoyo) {
      SeekTimeline(sequence, sequence.duration, 0.0f, false);
      sequence.timelineEntered = false;
    }
  }
  if (finished) {
    // The final state is set before any listener runs, so listeners already find the sequence
    // complete.
    sequence.SetFinished(true);
    sequence.completedLoops = sequence.loops;
    sequence.position = sequence.duration;
  }
  if (!callbacks) return;
  if (!manager_.Fire(sequence, sequence.onUpdate)) return;
  for (int i = 0; i < std::min(stepsCompleted, TweenManager::kMaxLoopsPerUpdate); ++i) {
    if (!manager_.Fire(sequence, sequence.onStepComplete)) return;
  }
  if (finished && manager_.Fire(sequence, sequence.onComplete)) manager_.NotifyEnd(sequence);
}

void TweenTimeline::PlaySegment(TweenState& sequence, int loop, float from, float to, bool callbacks) {
  const bool backward = sequence.loopType == LoopType::Yoyo && loop % 2 == 1;
  const float length = sequence.duration;
  // An ease that overshoots can make b smaller than a even in a forward loop, so SeekTimeline
  // takes its direction from the values, not from the loop.
  const float a = MapTimeline(sequence, backward ? length - from : from);
  const float b = MapTimeline(sequence, backward ? length - to : to);
  SeekTimeline(sequence, a, b, callbacks);
}

void TweenTimeline::SeekTimeline(TweenState& sequence, float from, float to, bool callbacks) {
  if (to >= from) {
    const bool includeStart = !sequence.timelineEntered;
    sequence.timelineEntered = true;
    for (std::size_t i = 0; i < sequence.entries.size(); ++i) {
      SequenceEntry& entry = sequence.entries[i];
      if (entry.child == kNoTweenSlot) {
        // A pass covers times after `from` up to and including `to`, so two adjoining passes fire
        // a callback on their border once.
        const bool reached = entry.at <= to && (entry.at > from || (includeStart && entry.at >= from));
        if (callbacks && reached && !manager_.Fire(sequence, entry.callback)) return;
        continue;
      }
      TweenState& child = manager_.Slot(entry.child);
      const float length = TweenManager::FullLength(child);
      // A child already complete before this pass is skipped; one left unfinished is still brought
      // to its end.
      if (to < entry.at || (child.phase == TweenPhase::Complete && from >= entry.at + length)) continue;
      SeekChild(child, std::min(to - entry.at, length), true, callbacks);
      if (manager_.Root(sequence).phase == TweenPhase::Killed) return;
    }
    return;
  }
  // Walks last to first, so where nested tweens write the same value the earlier entry has the
  // final word.
  for (std::size_t i = sequence.entries.size(); i-- > 0;) {
    SequenceEntry& entry = sequence.entries[i];
    if (entry.child == kNoTweenSlot) {
      const bool passed = entry.at >= to && entry.at < from;
      if (callbacks && passed && !manager_.Fire(sequence, entry.callback)) return;
      continue;
    }
    TweenState& child = manager_.Slot(entry.child);
    if (!child.started) continue;
    SeekChild(child, std::clamp(to - entry.at, 0.0f, TweenManager::FullLength(child)), false, false);
  }
}

void TweenTimeline::SeekChild(TweenState& child, float time, bool forward, bool callbacks) {
  const float local = time - child.delay;
  if (!forward) {
    if (local <= 0.0f) {
      SetSilently(child, {0, 0.0f});
      // Back before its first loop, the child raises OnStart again when next played.
      child.startFired = false;
    } else {
      SetSilently(child, At(child, local));
    }
    return;
  }
  if (local < 0.0f) return;
  if (!manager_.Startup(child, callbacks)) return;
  manager_.Goto(child, At(child, local), callbacks);
}

// ---------------------------------------------------------------- silent moves

void TweenTimeline::SetSilently(TweenState& tween, LoopPoint to) {
  const bool finished = tween.loops >= 0 && to.loops >= tween.loops;
  if (tween.kind == TweenKind::Sequence) {
    // Winds the whole timeline back first, so the forward pass below starts from a known state.
    SeekTimeline(tween, tween.duration, 0.0f, false);
    tween.timelineEntered = false;
    // The end is the close of the last loop, not the start of another: a yoyo of 2 loops ends with
    // its timeline at 0.
    const LoopPoint target = finished ? LoopPoint{tween.loops - 1, tween.duration} : to;
    // At the very beginning no forward pass is made, which leaves timelineEntered clear and
    // unstarted steps alone.
    if (target.loops > 0 || target.position > 0.0f) {
      const bool backward = tween.loopType == LoopType::Yoyo && target.loops % 2 == 1;
      SeekTimeline(tween, 0.0f,
                   MapTimeline(tween, backward ? tween.duration - target.position : target.position), false);
    }
  }
  tween.completedLoops = finished ? tween.loops : to.loops;
  tween.position = finished ? tween.duration : to.position;
  tween.SetFinished(finished);
  // Leaving the end lets the end listeners run again at the next completion.
  if (!finished) tween.endNotified = false;
  if (tween.kind == TweenKind::Tweener) manager_.ApplyValue(tween, finished);
}

// ---------------------------------------------------------------- positions

float TweenTimeline::MapTimeline(const TweenState& sequence, float position) const {
  // A zero duration must not reach the division. With InQuad and a duration of 4, position 2 eases
  // to 0.25 and maps to 1.
  if (sequence.duration <= 0.0f || (sequence.ease == Ease::Linear && !sequence.curve)) return position;
  return sequence.duration * manager_.EaseOf(sequence, position / sequence.duration);
}

}  // namespace engine
