#pragma once

#include <chrono>

namespace engine {

// Source of real time for a world, in seconds since the clock was made.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
  // Called by World::Step(dt); a manual clock moves by dt, a real one moves by itself.
  virtual void Advance(double seconds) = 0;
};

// For tests: time moves only when a frame is stepped (or Advance is called).
class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) override { now_ += seconds; }

 private:
  double now_ = 0.0;
};

class RealClock final : public Clock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  void Advance(double) override {}

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
