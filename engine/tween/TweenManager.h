#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/WorldSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/ValueTweenDriver.h"

namespace engine {

// Runs every tween of a world, in the frame's Tweens phase (after Updates and routines). Timing is driven
// only by the frame times passed to Update, so the same frame times always give the same values.
//
// Tweens start playing on creation and are advanced by the next Update; a tween made
// while Update runs (from a callback) starts with the following one. Tweens are pooled:
// creating one allocates at most its driver and callbacks; Update itself does not allocate.
class TweenManager final : public WorldSystem {
 public:
  TweenManager();
  ~TweenManager() override;

  void Tick(FramePhase phase) override;

  // Scaled tweens advance by deltaTime, those that ignore the time scale by unscaledDeltaTime.
  void Update(float deltaTime, float unscaledDeltaTime);

  // A tween of any driver over `duration` seconds, tagged with `target` for kill by target.
  Tween Create(std::unique_ptr<TweenDriver> driver, float duration, const void* target = nullptr);

  // Tweens a value through a getter and setter from its value at start to `end`.
  template <class T>
  Tween To(std::type_identity_t<std::function<T()>> getter,
           std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return Create(std::make_unique<ValueTweenDriver<T>>(std::move(getter), std::move(setter), end), duration);
  }
  // Hands every value from `from` to `to` to `onValue`.
  template <class T>
  Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
    return Create(std::make_unique<ValueTweenDriver<T>>(from, to, std::move(onValue)), duration);
  }

  Sequence CreateSequence();
  // Calls `callback` once after `delay` seconds.
  Sequence DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

  // Each returns how many top-level tweens it affected. Tweens nested in a sequence
  // follow their sequence and are not matched here.
  int Kill(const void* target, bool complete = false);
  int KillById(std::string_view id, bool complete = false);
  // Without completing by default: nothing jumps to its end.
  int KillAll(bool complete = false);
  int Complete(const void* target);
  bool IsTweening(const void* target) const;
  int ActiveCount() const;

  // Makes room for this many tweens and sequences up front.
  void SetCapacity(int tweens, int sequences);
  // Seeds for shakes: a fresh one per shake, the same series in every run.
  std::uint32_t NextSeed() { return ++seeds_ * 0x9E3779B9u; }
  Ease DefaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease; }

 private:
  friend class TweenBase;
  friend class Sequence;
  friend class TweenTimeline;

  // A place in a tween's run: whole loops completed and the position in the next one.
  struct LoopPoint {
    int loops = 0;
    float position = 0.0f;
  };

  // A frame that crosses more loops than this (a tiny duration and a long frame)
  // jumps over the ones in between instead of replaying each.
  static constexpr int kMaxLoopsPerUpdate = 64;

  TweenState* Resolve(std::uint32_t slot, std::uint32_t generation);
  std::uint32_t Allocate(TweenKind kind);
  void Register(std::uint32_t slot);
  void Release(std::uint32_t slot);
  void Flush();
  TweenState& Slot(std::uint32_t slot) { return *slots_[slot]; }
  // The outermost sequence holding `tween` (itself when it is not nested).
  TweenState& Root(TweenState& tween) {
    TweenState* state = &tween;
    while (state->parent != kNoTweenSlot) state = &Slot(state->parent);
    return *state;
  }

  // Timing.
  void Advance(TweenState& tween, float deltaTime);
  // Captures the start values on first use and raises OnStart once per run; false when
  // that stopped the tween. Inline for the common case of a tween long under way.
  bool Startup(TweenState& tween, bool fireStart) {
    if (tween.started && (!fireStart || tween.startFired)) return true;
    return StartupNow(tween, fireStart);
  }
  bool StartupNow(TweenState& tween, bool fireStart);
  LoopPoint ForwardBy(const TweenState& tween, float deltaTime) const;
  // Sequences go to TweenTimeline, which seeks their steps.
  void Goto(TweenState& tween, LoopPoint to, bool callbacks);
  void GotoTweener(TweenState& tween, LoopPoint to, bool callbacks);
  // `finished`: the value at the end of its last loop.
  void ApplyValue(TweenState& tween, bool finished);
  // Called from a catch block.
  void DriverThrew(TweenState& tween);
  float EaseOf(const TweenState& tween, float t) const;
  // Delay and every loop: the time a step takes on its sequence's timeline.
  static float FullLength(const TweenState& tween) {
    return tween.delay + tween.duration * static_cast<float>(std::max(1, tween.loops));
  }
  void AfterAdvance(TweenState& tween);

  // Control.
  void PlayTween(TweenState& tween);
  void CompleteTween(TweenState& tween);
  void KillTween(TweenState& tween, bool complete);
  void MarkKilled(TweenState& tween);
  // For tweens whose target is gone: no callbacks, only end listeners (awaiting routines).
  void DropSilently(TweenState& tween);
  void RewindTween(TweenState& tween);
  void NotifyEnd(TweenState& tween);
  bool Fire(TweenState& tween, std::function<void()>& callback);

  // Sequence building.
  bool AcceptsSteps(TweenState& sequence);
  void AddStep(std::uint32_t sequenceSlot, float at, const Tween& tween, bool prepend);
  void AddCallback(TweenState& sequence, float at, std::function<void()> callback);
  void Shift(TweenState& sequence, float by);

  std::vector<std::unique_ptr<TweenState>> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;   // top-level tweens in creation order
  std::vector<std::uint32_t> pending_;  // made during Update, join at its end
  std::shared_ptr<TweenManager*> self_;
  Ease defaultEase_ = Ease::OutQuad;
  std::uint32_t seeds_ = 0;
  bool updating_ = false;
  bool dirty_ = false;
};

}  // namespace engine
