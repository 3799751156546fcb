#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Routine.h"

namespace shell {

// A small value tween run as a routine of the current world, one step per
// frame on scaled time: each frame hands the eased value to a callback; the
// completion callback follows one frame after the final value. Made with
// Tween::Make<DoFloat>() and the like, then Play(...).
//
// A callback that throws kills its tween (logged, no completion call).
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Only Make creates tweens, so that every tween is shared and listed.
  class Key {
    friend class Tween;
    Key() = default;
  };

  // Makes a tween and adds it to the list of live tweens.
  template <class T>
  static std::shared_ptr<T> Make() {
    auto tween = std::make_shared<T>(Key());
    _Tweens.push_back(tween);
    return tween;
  }
  // Every tween made and not yet killed.
  static const std::vector<std::shared_ptr<Tween>>& Tweens() { return _Tweens; }

  // Replaces every completion handler with `callback`.
  virtual Tween& OnComplete(std::function<void()> callback);
  // The completion callback as an event: handlers added here run, in the
  // order they were added, when the tween completes; the token removes one.
  uint64_t AddOnComplete(std::function<void()> handler);
  bool RemoveOnComplete(uint64_t token);
  // Eases with a curve: the interpolator becomes curve(p).
  template <class Curve>
  Tween& SetCurve(Curve curve) {
    return SetInterpolator([curve = std::move(curve)](float p) { return curve.Evaluate(p); });
  }
  virtual Tween& SetInterpolator(std::function<float(float)> interpolator);
  // Stops at once: no further values; the completion callback runs only when
  // asked for. The tween leaves the live list.
  virtual void Kill(bool playOnComplete);

  bool Run() const { return m_Run; }
  const engine::RoutineHandle& Task() const { return m_Task; }

 protected:
  Tween() = default;
  // Starts the per-frame routine; `apply` gets the eased progress every
  // frame, `atEnd` runs once after the last frame.
  void Start(float duration, std::function<void(float)> apply, std::function<void()> atEnd);

 private:
  static engine::Routine Steps(std::shared_ptr<Tween> self, float duration, std::function<void(float)> apply,
                               std::function<void()> atEnd);
  // Runs fn; on an exception logs it, kills the tween and returns false.
  bool Guarded(const std::function<void()>& fn);

  static std::vector<std::shared_ptr<Tween>> _Tweens;

  std::vector<std::pair<uint64_t, std::function<void()>>> m_OnComplete;
  uint64_t m_LastHandler = 0;
  bool m_Run = false;
  engine::RoutineHandle m_Task;
  std::function<float(float)> m_Interpolator = [](float p) { return p; };
};

}  // namespace shell
