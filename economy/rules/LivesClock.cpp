#include "economy/rules/LivesClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace economy {

LivesClock::Refill LivesClock::Check(int lives, const Reading& clock) const {
  if (lives >= maxLives) return {lives, ClockChange::Clear, 0};
  switch (clock.kind) {
    case Reading::Kind::None:
      return {lives, ClockChange::StartNow, 0};
    case Reading::Kind::Unreadable:
      return {maxLives, ClockChange::Clear, 0};
    case Reading::Kind::Elapsed:
      break;
  }
  const double minutes = clock.minutes;
  if (!std::isfinite(minutes) || minutes < 0) return {lives, ClockChange::StartNow, 0};
  const int interval = Interval();
  if (minutes < interval) return {lives, ClockChange::Keep, 0};
  // More intervals than lives to give back would only move the clock past now.
  const double whole = std::trunc(minutes / interval);
  const int intervals = whole >= maxLives ? maxLives : static_cast<int>(whole);
  const int refilled = std::min(lives + intervals, maxLives);
  if (refilled >= maxLives) return {refilled, ClockChange::Clear, intervals};
  return {refilled, ClockChange::MoveForward, intervals};
}

std::optional<double> LivesClock::MinutesUntilNextLife(int lives, const Reading& clock) const {
  if (lives >= maxLives || clock.kind != Reading::Kind::Elapsed) return std::nullopt;
  const double minutes = clock.minutes;
  if (!std::isfinite(minutes) || minutes < 0 || minutes >= Interval()) return std::nullopt;
  return Interval() - minutes;
}

std::string LivesClock::TimerText(double minutesLeft) {
  if (!(minutesLeft > 0)) return "00:00";
  // To the millisecond first, so that 14:59 left is not shown as 14:58 for a
  // hair of rounding.
  const long long seconds = std::llround(minutesLeft * 60'000.0) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

}  // namespace economy
