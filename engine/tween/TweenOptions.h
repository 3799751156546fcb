#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenBase.h"

namespace engine {

// The chainable settings shared by tweens and sequences:
// `DoScale(t, 1.0f, 0.4f).SetDelay(0.1f).SetEase(Ease::OutBack)`.
template <class Self>
class TweenOptions : public TweenBase {
 public:
  Self SetEase(Ease ease) const {
    if (TweenState* s = State()) {
      s->ease = ease;
      s->curve.reset();
    }
    return Me();
  }
  // Eases by an animation curve, read over its keys' time range.
  Self SetEase(AnimationCurve curve) const {
    if (TweenState* s = State()) {
      s->ease = Ease::Linear;
      s->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    }
    return Me();
  }
  // Applies once, before the first loop.
  Self SetDelay(float seconds) const {
    if (TweenState* s = UnplacedState()) s->delay = std::max(0.0f, seconds);
    return Me();
  }
  // `loops` -1 (or any negative) loops forever; 0 counts as 1.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
    if (TweenState* s = UnplacedState()) {
      s->loops = loops < 0 ? -1 : std::max(1, loops);
      s->loopType = type;
    }
    return Me();
  }
  // The end value is an offset from the start value.
  Self SetRelative(bool relative = true) const {
    if (TweenState* s = State()) s->relative = relative;
    return Me();
  }
  // Runs on unscaled time: unaffected by the time scale.
  Self SetIgnoreTimeScale(bool ignore = true) const {
    if (TweenState* s = State()) s->ignoreTimeScale = ignore;
    return Me();
  }
  // The duration argument becomes a speed in units per second.
  Self SetSpeedBased(bool speedBased = true) const {
    if (TweenState* s = UnplacedState()) s->speedBased = speedBased;
    return Me();
  }
  // Tags the tween for kill / complete by target.
  Self SetTarget(const void* target) const {
    if (TweenState* s = State()) s->target = target;
    return Me();
  }
  // Tags the tween with a scene object (or component) and links it to its life: once the
  // object is destroyed the tween stops without writing or calling back. Use this for
  // To/Value tweens whose setter reaches into the object.
  Self SetTarget(const Object& target) const {
    if (TweenState* s = State()) {
      s->target = &target;
      s->link = target.anchor();
    }
    return Me();
  }
  Self SetId(std::string id) const {
    if (TweenState* s = State()) s->id = std::move(id);
    return Me();
  }
  // A tween that is not auto-killed stays (paused at its end) after it completes, so it
  // can be rewound and played again; kill it when done.
  Self SetAutoKill(bool autoKill) const {
    if (TweenState* s = State()) s->autoKill = autoKill;
    return Me();
  }

  Self OnStart(std::function<void()> callback) const {
    return Set(&TweenState::onStart, std::move(callback));
  }
  Self OnUpdate(std::function<void()> callback) const {
    return Set(&TweenState::onUpdate, std::move(callback));
  }
  Self OnStepComplete(std::function<void()> callback) const {
    return Set(&TweenState::onStepComplete, std::move(callback));
  }
  Self OnComplete(std::function<void()> callback) const {
    return Set(&TweenState::onComplete, std::move(callback));
  }
  Self OnKill(std::function<void()> callback) const { return Set(&TweenState::onKill, std::move(callback)); }

 protected:
  using TweenBase::TweenBase;

 private:
  Self Me() const { return static_cast<const Self&>(*this); }
  Self Set(std::function<void()> TweenState::*field, std::function<void()> callback) const {
    if (TweenState* s = State()) s->*field = std::move(callback);
    return Me();
  }
};

}  // namespace engine
