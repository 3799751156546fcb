#pragma once

namespace engine {

// What a tween animates. The tween engine owns the timing; a driver only reads the
// start value when the tween starts and writes the value for a given progress.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;

  // Reads the start value and resolves the end value (relative: end = start + end).
  // Returns false when the target is already gone; the tween is then dropped.
  virtual bool Start(bool relative) = 0;

  // Writes the value at `progress`: 0 is the start, 1 the end. Eases that overshoot
  // and incremental loops pass values outside [0, 1].
  virtual void Apply(float progress) = 0;

  // Distance from start to end, used by speed-based tweens to find their duration.
  virtual float Distance() const { return 0.0f; }

  // False once the animated object is destroyed; such a tween stops without writing.
  virtual bool Alive() const { return true; }
};

}  // namespace engine
