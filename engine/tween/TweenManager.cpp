#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenTimeline.h"

namespace engine {
namespace {

// The tween's linked object or its driver's target has been destroyed.
bool TargetGone(const TweenState& tween) {
  return (tween.link && tween.link->target == nullptr) || (tween.driver && !tween.driver->Alive());
}

void Warn(std::string_view text) { Log::Warning(text, "Tweens"); }
void Error(std::string_view text) { Log::Error(text, "Tweens"); }

}  // namespace

TweenManager::TweenManager() : self_(std::make_shared<TweenManager*>(this)) {}

// Handles outlive the manager safely; no callbacks run while the world goes away.
TweenManager::~TweenManager() { *self_ = nullptr; }

void TweenManager::Tick(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  const TimeState& time = world().time();
  Update(static_cast<float>(time.deltaTime), static_cast<float>(time.unscaledDeltaTime));
}

// ---------------------------------------------------------------- pool

TweenState* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  TweenState& state = Slot(slot);
  return state.generation == generation ? &state : nullptr;
}

std::uint32_t TweenManager::Allocate(TweenKind kind) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<TweenState>());
  }
  TweenState& state = Slot(slot);
  state.phase = TweenPhase::Playing;
  state.kind = kind;
  state.ease = kind == TweenKind::Sequence ? Ease::Linear : Ease::Unset;
  return slot;
}

void TweenManager::Register(std::uint32_t slot) { (updating_ ? pending_ : active_).push_back(slot); }

void TweenManager::Release(std::uint32_t slot) {
  TweenState& state = Slot(slot);
  for (const SequenceEntry& entry : state.entries) {
    if (entry.child != kNoTweenSlot) Release(entry.child);
  }
  const std::uint32_t generation = state.generation + 1;
  state = TweenState{};
  state.generation = generation;
  state.phase = TweenPhase::Killed;
  free_.push_back(slot);
}

void TweenManager::Flush() {
  if (dirty_) {
    std::size_t kept = 0;
    for (const std::uint32_t slot : active_) {
      TweenState& state = Slot(slot);
      if (state.parent != kNoTweenSlot) continue;  // its sequence owns it now
      if (state.phase == TweenPhase::Killed) {
        Release(slot);
        continue;
      }
      active_[kept++] = slot;
    }
    active_.resize(kept);
    dirty_ = false;
  }
  for (const std::uint32_t slot : pending_) {
    TweenState& state = Slot(slot);
    if (state.parent != kNoTweenSlot) continue;
    if (state.phase == TweenPhase::Killed) {
      Release(slot);
      continue;
    }
    active_.push_back(slot);
  }
  pending_.clear();
}

void TweenManager::SetCapacity(int tweens, int sequences) {
  const std::size_t total = static_cast<std::size_t>(std::max(0, tweens) + std::max(0, sequences));
  if (total <= slots_.size()) return;
  slots_.reserve(total);
  free_.reserve(total);
  active_.reserve(total);
  pending_.reserve(total);
  while (slots_.size() < total) {
    free_.push_back(static_cast<std::uint32_t>(slots_.size()));
    slots_.push_back(std::make_unique<TweenState>());
    slots_.back()->phase = TweenPhase::Killed;
  }
}

// ---------------------------------------------------------------- creation

Tween TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration, const void* target) {
  const std::uint32_t slot = Allocate(TweenKind::Tweener);
  TweenState& state = Slot(slot);
  state.driver = std::move(driver);
  state.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  state.target = target;
  Register(slot);
  return Tween(self_, slot, state.generation);
}

Sequence TweenManager::CreateSequence() {
  const std::uint32_t slot = Allocate(TweenKind::Sequence);
  Register(slot);
  return Sequence(self_, slot, Slot(slot).generation);
}

Sequence TweenManager::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  return CreateSequence()
      .AppendInterval(delay)
      .AppendCallback(std::move(callback))
      .SetIgnoreTimeScale(ignoreTimeScale);
}

// ---------------------------------------------------------------- update

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  Flush();
  deltaTime = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0f;
  unscaledDeltaTime = std::isfinite(unscaledDeltaTime) ? std::max(0.0f, unscaledDeltaTime) : 0.0f;
  updating_ = true;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    TweenState& state = Slot(active_[i]);
    if (state.phase != TweenPhase::Playing || state.parent != kNoTweenSlot) continue;
    if (TargetGone(state)) {
      DropSilently(state);
      continue;
    }
    Advance(state, state.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
  }
  updating_ = false;
  Flush();
}

void TweenManager::Advance(TweenState& tween, float deltaTime) {
  tween.touched = true;
  if (!tween.delayDone) {
    tween.elapsedDelay += deltaTime;
    if (tween.elapsedDelay < tween.delay) return;
    deltaTime = tween.elapsedDelay - tween.delay;
    tween.elapsedDelay = tween.delay;
    tween.delayDone = true;
  }
  tween.busy = true;
  if (Startup(tween, true) && tween.phase != TweenPhase::Killed)
    Goto(tween, ForwardBy(tween, deltaTime), true);
  tween.busy = false;
  AfterAdvance(tween);
}

void TweenManager::AfterAdvance(TweenState& tween) {
  if (tween.phase == TweenPhase::Killed) return;
  if (tween.pendingComplete) {
    tween.pendingComplete = false;
    CompleteTween(tween);
    if (tween.phase == TweenPhase::Killed) return;
  }
  if (tween.pendingKill) {
    tween.pendingKill = false;
    KillTween(tween, false);
    return;
  }
  if (tween.phase == TweenPhase::Complete && tween.autoKill) KillTween(tween, false);
}

bool TweenManager::StartupNow(TweenState& tween, bool fireStart) {
  if (!tween.started) {
    tween.started = true;
    if (tween.driver) {
      bool started = false;
      try {
        started = tween.driver->Start(tween.relative);
      } catch (...) {
        DriverThrew(tween);
        return false;
      }
      if (!started) {
        if (tween.parent == kNoTweenSlot) DropSilently(tween);
        return false;
      }
      if (tween.speedBased) {
        const float speed = tween.duration;
        tween.duration = speed > 0.0f ? tween.driver->Distance() / speed : 0.0f;
      }
    }
  }
  if (fireStart && !tween.startFired) {
    tween.startFired = true;
    return Fire(tween, tween.onStart);
  }
  return true;
}

TweenManager::LoopPoint TweenManager::ForwardBy(const TweenState& tween, float deltaTime) const {
  const float length = tween.duration;
  if (length <= 0.0f) return {tween.loops >= 0 ? tween.loops : tween.completedLoops + 1, 0.0f};
  double position = static_cast<double>(tween.position) + deltaTime;
  int loops = tween.completedLoops;
  // Frame times summed in floats fall a hair short of round durations (3 x 0.1 < 0.3);
  // within a microsecond of the end counts as the end.
  const double slack = 1e-6 * std::max(1.0f, length);
  if (position + slack >= length) {
    const double crossed = std::min(std::floor((position + slack) / length), 1e6);
    loops += static_cast<int>(crossed);
    position = std::max(0.0, position - crossed * length);
  }
  if (tween.loops >= 0 && loops >= tween.loops) return {tween.loops, 0.0f};
  return {loops, static_cast<float>(position)};
}

void TweenManager::Goto(TweenState& tween, LoopPoint to, bool callbacks) {
  if (tween.kind == TweenKind::Sequence) {
    TweenTimeline(*this).Goto(tween, to, callbacks);
  } else {
    GotoTweener(tween, to, callbacks);
  }
}

void TweenManager::GotoTweener(TweenState& tween, LoopPoint to, bool callbacks) {
  const int crossed = std::clamp(to.loops - tween.completedLoops, 0, kMaxLoopsPerUpdate);
  const bool finished = tween.loops >= 0 && to.loops >= tween.loops;
  tween.completedLoops = finished ? tween.loops : to.loops;
  tween.position = finished ? tween.duration : to.position;
  tween.SetFinished(finished);
  ApplyValue(tween, finished);
  if (!callbacks) return;
  if (!Fire(tween, tween.onUpdate)) return;
  for (int i = 0; i < crossed; ++i) {
    if (!Fire(tween, tween.onStepComplete)) return;
  }
  if (finished && Fire(tween, tween.onComplete)) NotifyEnd(tween);
}

void TweenManager::ApplyValue(TweenState& tween, bool finished) {
  if (!tween.driver || !tween.started || TargetGone(tween)) return;
  int loop = tween.completedLoops;
  float fraction = tween.duration > 0.0f ? tween.position / tween.duration : 1.0f;
  if (finished) {
    loop = std::max(0, tween.completedLoops - 1);
    fraction = 1.0f;
  }
  const bool backward = tween.loopType == LoopType::Yoyo && loop % 2 == 1;
  float progress = EaseOf(tween, backward ? 1.0f - fraction : fraction);
  if (tween.loopType == LoopType::Incremental) progress += static_cast<float>(loop);
  try {
    tween.driver->Apply(progress);
  } catch (...) {
    DriverThrew(tween);
  }
}

// A getter or setter that throws must not take the frame down with it.
void TweenManager::DriverThrew(TweenState& tween) {
  try {
    throw;
  } catch (const std::exception& error) {
    Error(std::string("a tweened value could not be read or written, the tween is killed: ") + error.what());
  } catch (...) {
    Error("a tweened value could not be read or written, the tween is killed");
  }
  KillTween(Root(tween), false);
}

float TweenManager::EaseOf(const TweenState& tween, float t) const {
  if (tween.curve) return tween.curve->Evaluate(t * tween.curve->Duration());
  return Easing::Evaluate(tween.ease == Ease::Unset ? defaultEase_ : tween.ease, t);
}

// ---------------------------------------------------------------- control

bool TweenManager::Fire(TweenState& tween, std::function<void()>& callback) {
  // Callbacks of a tween linked to a destroyed object would reach into it.
  if (callback && !(tween.link && tween.link->target == nullptr)) {
    // Moved out for the call: a callback may replace itself.
    std::function<void()> call = std::move(callback);
    callback = nullptr;
    try {
      call();
    } catch (const std::exception& error) {
      Error(std::string("a tween callback threw, the tween is killed: ") + error.what());
      KillTween(Root(tween), false);
    } catch (...) {
      Error("a tween callback threw, the tween is killed");
      KillTween(Root(tween), false);
    }
    if (!callback) callback = std::move(call);
  }
  return Root(tween).phase != TweenPhase::Killed;
}

void TweenManager::NotifyEnd(TweenState& tween) {
  if (tween.endNotified) return;
  tween.endNotified = true;
  std::vector<std::function<void()>> listeners;
  listeners.swap(tween.endListeners);
  for (auto& listener : listeners) {
    try {
      listener();
    } catch (...) {
      Error("an end listener threw");
    }
  }
}

void TweenManager::PlayTween(TweenState& tween) {
  if (tween.phase != TweenPhase::Paused || tween.parent != kNoTweenSlot) return;
  tween.phase = TweenPhase::Playing;
}

void TweenManager::CompleteTween(TweenState& tween) {
  if (tween.phase == TweenPhase::Killed || tween.phase == TweenPhase::Complete ||
      tween.parent != kNoTweenSlot)
    return;
  if (tween.busy) {
    tween.pendingComplete = true;
    return;
  }
  tween.busy = true;
  tween.touched = true;
  tween.delayDone = true;
  tween.elapsedDelay = tween.delay;
  if (Startup(tween, true) && tween.phase != TweenPhase::Killed) {
    if (tween.loops < 0) {
      tween.loops = tween.completedLoops + 1;
      tween.endlessCompleted = true;
    }
    Goto(tween, {tween.loops, 0.0f}, true);
  }
  tween.busy = false;
  AfterAdvance(tween);
}

void TweenManager::KillTween(TweenState& tween, bool complete) {
  if (tween.phase == TweenPhase::Killed) return;
  if (complete && tween.phase != TweenPhase::Complete) {
    if (tween.busy) {
      tween.pendingComplete = true;
      tween.pendingKill = true;
      return;
    }
    CompleteTween(tween);
    if (tween.phase == TweenPhase::Killed) return;
  }
  MarkKilled(tween);
}

void TweenManager::MarkKilled(TweenState& tween) {
  if (tween.phase == TweenPhase::Killed) return;
  tween.phase = TweenPhase::Killed;
  dirty_ = true;
  for (const SequenceEntry& entry : tween.entries) {
    if (entry.child != kNoTweenSlot) MarkKilled(Slot(entry.child));
  }
  Fire(tween, tween.onKill);
  NotifyEnd(tween);
}

void TweenManager::DropSilently(TweenState& tween) {
  if (tween.phase == TweenPhase::Killed) return;
  tween.phase = TweenPhase::Killed;
  dirty_ = true;
  for (const SequenceEntry& entry : tween.entries) {
    if (entry.child != kNoTweenSlot) DropSilently(Slot(entry.child));
  }
  NotifyEnd(tween);
}

void TweenManager::RewindTween(TweenState& tween) {
  if (tween.phase == TweenPhase::Killed || tween.parent != kNoTweenSlot) return;
  if (tween.busy) {
    Warn("a tween cannot be rewound from its own callback");
    return;
  }
  if (tween.endlessCompleted) {
    tween.loops = -1;
    tween.endlessCompleted = false;
  }
  if (tween.started) TweenTimeline(*this).SetSilently(tween, {0, 0.0f});
  tween.completedLoops = 0;
  tween.position = 0.0f;
  tween.elapsedDelay = 0.0f;
  tween.delayDone = false;
  tween.startFired = false;
  tween.timelineEntered = false;
  tween.endNotified = false;
  tween.pendingComplete = false;
  tween.pendingKill = false;
  // Setting the start value may have killed it (a setter that threw).
  if (tween.phase != TweenPhase::Killed) tween.phase = TweenPhase::Paused;
}

int TweenManager::Kill(const void* target, bool complete) {
  int count = 0;
  for (auto* list : {&active_, &pending_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      TweenState& state = Slot((*list)[i]);
      if (state.phase == TweenPhase::Killed || state.parent != kNoTweenSlot || state.target != target)
        continue;
      KillTween(state, complete);
      ++count;
    }
  }
  return count;
}

int TweenManager::KillById(std::string_view id, bool complete) {
  int count = 0;
  for (auto* list : {&active_, &pending_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      TweenState& state = Slot((*list)[i]);
      if (state.phase == TweenPhase::Killed || state.parent != kNoTweenSlot || state.id != id) continue;
      KillTween(state, complete);
      ++count;
    }
  }
  return count;
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  for (auto* list : {&active_, &pending_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      TweenState& state = Slot((*list)[i]);
      if (state.phase == TweenPhase::Killed || state.parent != kNoTweenSlot) continue;
      KillTween(state, complete);
      ++count;
    }
  }
  return count;
}

int TweenManager::Complete(const void* target) {
  int count = 0;
  for (auto* list : {&active_, &pending_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      TweenState& state = Slot((*list)[i]);
      if (state.phase == TweenPhase::Killed || state.phase == TweenPhase::Complete ||
          state.parent != kNoTweenSlot || state.target != target)
        continue;
      CompleteTween(state);
      ++count;
    }
  }
  return count;
}

bool TweenManager::IsTweening(const void* target) const {
  for (const auto* list : {&active_, &pending_}) {
    for (const std::uint32_t slot : *list) {
      const TweenState& state = *slots_[slot];
      const bool running = state.phase == TweenPhase::Playing || state.phase == TweenPhase::Paused;
      if (running && state.parent == kNoTweenSlot && state.target == target) return true;
    }
  }
  return false;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (const auto* list : {&active_, &pending_}) {
    for (const std::uint32_t slot : *list) {
      const TweenState& state = *slots_[slot];
      if (state.phase != TweenPhase::Killed && state.parent == kNoTweenSlot) ++count;
    }
  }
  return count;
}

// ---------------------------------------------------------------- sequences

bool TweenManager::AcceptsSteps(TweenState& sequence) {
  if (sequence.kind == TweenKind::Sequence && !sequence.touched && sequence.parent == kNoTweenSlot)
    return true;
  Warn("a sequence takes no new steps once it has started or is nested");
  return false;
}

void TweenManager::AddStep(std::uint32_t sequenceSlot, float at, const Tween& tween, bool prepend) {
  TweenState& sequence = Slot(sequenceSlot);
  if (!AcceptsSteps(sequence)) return;
  TweenState* child = tween.manager_ == self_ ? tween.State() : nullptr;
  if (child == nullptr || child == &sequence || child->touched || child->parent != kNoTweenSlot) {
    Warn("only a fresh tween of this world can join a sequence, and only one");
    return;
  }
  if (child->loops < 0) {
    Warn("an endless tween in a sequence plays one loop");
    child->loops = 1;
  }
  if (child->speedBased) {
    Warn("a speed-based tween in a sequence uses its speed as a duration");
    child->speedBased = false;
  }
  child->parent = sequenceSlot;
  dirty_ = true;
  const float length = FullLength(*child);
  if (prepend) {
    Shift(sequence, length);
    sequence.entries.insert(sequence.entries.begin(), SequenceEntry{0.0f, tween.slot_, {}});
    sequence.lastInsertAt = child->delay;
    return;
  }
  at = std::max(0.0f, at);
  sequence.entries.push_back(SequenceEntry{at, tween.slot_, {}});
  sequence.duration = std::max(sequence.duration, at + length);
  // A step starts after its own delay; a joined step starts with it (then waits its own).
  sequence.lastInsertAt = at + child->delay;
}

void TweenManager::AddCallback(TweenState& sequence, float at, std::function<void()> callback) {
  if (!AcceptsSteps(sequence)) return;
  at = std::max(0.0f, at);
  sequence.entries.push_back(SequenceEntry{at, kNoTweenSlot, std::move(callback)});
  sequence.duration = std::max(sequence.duration, at);
  sequence.lastInsertAt = at;
}

void TweenManager::Shift(TweenState& sequence, float by) {
  for (SequenceEntry& entry : sequence.entries) entry.at += by;
  sequence.duration += by;
}

}  // namespace engine
