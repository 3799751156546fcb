#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenPhase.h"

namespace engine {

inline constexpr std::uint32_t kNoTweenSlot = std::numeric_limits<std::uint32_t>::max();

enum class TweenKind : std::uint8_t { Tweener, Sequence };

// One step of a sequence's timeline: a nested tween or a callback at a time.
struct SequenceEntry {
  float at = 0.0f;
  std::uint32_t child = kNoTweenSlot;  // kNoTweenSlot: this entry is a callback
  std::function<void()> callback;
};

// The pooled record behind a Tween or Sequence handle. Owned by TweenManager;
// game code never sees it.
struct TweenState {
  // Hot fields first: the update loop reads these for every tween every frame.
  TweenPhase phase = TweenPhase::Playing;
  bool delayDone = false;        // the delay before the first loop has run out (top-level tweens)
  bool started = false;          // started once: its driver read the start values, a speed became a duration
  bool startFired = false;       // OnStart raised for this run; a rewind or a seek back before it re-arms it
  bool ignoreTimeScale = false;  // advanced by unscaled time
  bool busy = false;  // in its own advance or completion: a Complete (or completing Kill) asked then waits
  TweenKind kind = TweenKind::Tweener;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  bool relative = false;    // the end value is an offset from the start value
  bool speedBased = false;  // `duration` holds a speed until the start turns it into a duration
  bool autoKill = true;     // killed on completing; otherwise kept Complete, to be rewound
  bool touched = false;     // has been updated at least once: no longer accepted into a sequence
  // A sequence's first forward pass since it entered its timeline has been made; only
  // that pass fires the callbacks sitting exactly where it begins.
  bool timelineEntered = false;
  bool endNotified = false;       // end listeners have run: they run once, at completion or kill
  bool endlessCompleted = false;  // Complete() ended an endless tween: Rewind restores it
  bool pendingComplete = false;   // Complete asked while busy: done as soon as it is not
  bool pendingKill = false;       // Kill(complete) asked while busy: killed after that completion
  int loops = 1;                  // -1: endless
  int completedLoops = 0;
  float delay = 0.0f;
  float elapsedDelay = 0.0f;
  float duration = 0.0f;  // of one loop; the speed until start for speed-based tweens
  float position = 0.0f;  // within the current loop
  std::uint32_t generation = 0;
  std::uint32_t parent = kNoTweenSlot;
  std::unique_ptr<TweenDriver> driver;
  // Set by SetTarget(object): the tween stops once that object is destroyed.
  std::shared_ptr<ObjectAnchor> link;
  std::function<void()> onUpdate;  // checked every frame: kept with the hot fields

  // Cold fields.
  std::shared_ptr<const AnimationCurve> curve;
  const void* target = nullptr;
  std::string id;
  std::function<void()> onStart;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void()> onKill;
  std::vector<std::function<void()>> endListeners;  // completion or kill, whichever first
  std::vector<SequenceEntry> entries;
  float lastInsertAt = 0.0f;

  // Reaching the end of the last loop, or leaving it again (a nested tween its sequence
  // seeks back over; a rewind, which then pauses it). A killed tween stays killed.
  void SetFinished(bool finished) {
    if (phase == TweenPhase::Killed) return;
    if (finished) {
      phase = TweenPhase::Complete;
    } else if (phase == TweenPhase::Complete) {
      phase = TweenPhase::Playing;
    }
  }
};

}  // namespace engine
