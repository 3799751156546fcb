#pragma once

#include <optional>
#include <string>

namespace economy {

// The refill rules of lives, on minutes elapsed since the refill clock
// started: one life per whole interval, up to the maximum. The caller reads
// the clock and applies the outcome.
class LivesClock {
 public:
  // What the saved refill clock held when it was read.
  struct Reading {
    enum class Kind { None, Unreadable, Elapsed };
    Kind kind = Kind::None;
    double minutes = 0;  // elapsed since the clock's start, for Elapsed

    static Reading NoClock() { return {}; }
    static Reading Garbled() { return {Kind::Unreadable, 0}; }
    static Reading After(double elapsed) { return {Kind::Elapsed, elapsed}; }
  };

  // What to do with the clock after a check.
  enum class ClockChange {
    Keep,        // still counting the current interval
    Clear,       // full: no clock
    StartNow,    // start counting from now
    MoveForward  // move the start forward by `intervals` whole intervals
  };

  struct Refill {
    int lives = 0;
    ClockChange clock = ClockChange::Keep;
    int intervals = 0;
  };

  int maxLives = 5;
  int restoreIntervalMinutes = 15;

  // An interval below one minute counts as one, so the clock always moves on.
  int Interval() const { return restoreIntervalMinutes < 1 ? 1 : restoreIntervalMinutes; }

  // The lives after the time elapsed. A clock that cannot be read counts as no
  // time owed: the lives are full and the clock goes. A clock in the future
  // (the device's time went back) starts again from now.
  Refill Check(int lives, const Reading& clock) const;
  // Minutes left until the next life, always within (0, interval]; nothing
  // when none is coming or one is already due.
  std::optional<double> MinutesUntilNextLife(int lives, const Reading& clock) const;

  // "mm:ss" of the time left; "00:00" once it has run out.
  static std::string TimerText(double minutesLeft);
};

}  // namespace economy
