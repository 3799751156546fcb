/*
 * Holds a duration as one signed 64-bit tick count. Constructors and From functions scale their
 * units into ticks, the part accessors split the count into days, hours and smaller units, and the
 * Total accessors express the whole length in one unit. Arithmetic and comparison work on the
 * ticks alone, so equal lengths compare equal however they were built.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A signed length of time in ticks of 100 nanoseconds.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
  // The tick constants are int64_t, so each int is widened before it is multiplied. Parts may
  // exceed their usual range: 90 minutes equals 1 hour 30.
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
               seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  // Fractions count to the nearest tick: FromSeconds(0.5) is 5,000,000 ticks.
  static TimeSpan FromMilliseconds(double value) { return Of(value, TicksPerMillisecond); }
  static TimeSpan FromSeconds(double value) { return Of(value, TicksPerSecond); }
  static TimeSpan FromMinutes(double value) { return Of(value, TicksPerMinute); }
  static TimeSpan FromHours(double value) { return Of(value, TicksPerHour); }
  static TimeSpan FromDays(double value) { return Of(value, TicksPerDay); }

  constexpr int64_t Ticks() const { return ticks_; }
  // Whole parts, truncated toward zero like the totals they come from.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  // The remainder takes the sign of the ticks, so parts of a negative span are zero or negative:
  // minus 90 minutes has Hours() -1 and Minutes() -30.
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  // Totals keep the fraction, but above 2^53 ticks, about 28 years, the conversion to double can
  // lose single ticks.
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan& operator+=(TimeSpan other) {
    ticks_ += other.ticks_;
    return *this;
  }
  constexpr TimeSpan& operator-=(TimeSpan other) {
    ticks_ -= other.ticks_;
    return *this;
  }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  static TimeSpan Of(double value, int64_t scale);
  int64_t ticks_ = 0;
};

}  // namespace engine
