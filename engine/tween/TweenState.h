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
  bool killed = false;
  bool playing = true;
  bool complete = false;
  bool delayDone = false;
  bool started = false;     // start values captured
  bool startFired = false;  // OnStart raised for this run
  bool ignoreTimeScale = false;
  bool busy = false;  // inside its own update: completion requests are deferred
  TweenKind kind = TweenKind::Tweener;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  bool relative = false;
  bool speedBased = false;
  bool autoKill = true;
  bool touched = false;  // has been updated at least once: no longer accepted into a sequence
  bool timelineEntered = false;
  bool endNotified = false;
  bool endlessCompleted = false;  // Complete() ended an endless tween: Rewind restores it
  bool pendingComplete = false;
  bool pendingKill = false;
  int loops = 1;  // -1: endless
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
};

}  // namespace engine
