#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"
#include "engine/text/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time in ticks of 100 ns since 0001-01-01 00:00, with
// a kind telling whether it is UTC, local or unspecified. Years 1 to 9999;
// arithmetic that leaves that range stops at its ends.
class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
  // 1601-01-01, where file times count from.
  static constexpr int64_t FileTimeEpochTicks = 504'911'232'000'000'000;
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime UtcNow();
  static DateTime Now();
  static DateTime Today();
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  // 0 is Sunday.
  int DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  int DayOfYear() const;
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
  DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
  DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
  DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
  DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }
  // The day is kept when the new month has it, else the month's last day.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }

  // Local and unspecified times are taken as local.
  DateTime ToUniversalTime() const;
  // UTC and unspecified times are taken as UTC.
  DateTime ToLocalTime() const;
  // The local time zone's offset for this time.
  TimeSpan UtcOffset() const;

  // File times count 100 ns from 1601-01-01 00:00 UTC. ToFileTimeUtc takes
  // a local time to UTC first and an unspecified one as UTC. Times before
  // 1601 give 0; negative file times read as 1601-01-01.
  int64_t ToFileTimeUtc() const;
  int64_t ToFileTime() const { return ToUniversalTime().ToFileTimeUtc(); }
  static DateTime FromFileTimeUtc(int64_t fileTime);
  static DateTime FromFileTime(int64_t fileTime) { return FromFileTimeUtc(fileTime).ToLocalTime(); }

  // Custom patterns ("yyyy-MM-ddTHH:mm:ss.fffZ", "MMMM", "dd/MM/yyyy HH:mm")
  // and the standard ones "o" (ISO 8601 round trip with the offset), "s",
  // "u", "d", "t", "T", "g", "G". Letters other than format letters, and
  // text in quotes, are copied as they are.
  std::string ToString(std::string_view format, const Culture& culture) const;
  std::string ToString(std::string_view format) const { return ToString(format, Culture::Current()); }
  // The culture's general date and time ("G").
  std::string ToString() const { return ToString("G"); }
  // ISO 8601 with the offset, e.g. 2024-03-05T14:07:09.0420000+01:00 (Z for UTC).
  std::string ToIso8601() const { return ToString("o", Culture::Invariant()); }

  // Reads text written with `format` (custom patterns and "o", "s", "u").
  // With an offset or Z in the text the result is converted to UTC when
  // `assume` is Utc, else to local time; without one it gets the kind `assume`.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                            DateTimeKind assume = DateTimeKind::Unspecified);
  // Reads ISO 8601 dates and times (date only, "T" or a space before the
  // time, optional fraction, Z or an offset) and the culture's short date
  // with an optional time. Z or an offset gives a UTC result.
  static std::optional<DateTime> Parse(std::string_view text, const Culture& culture);
  static std::optional<DateTime> Parse(std::string_view text) { return Parse(text, Culture::Current()); }

  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
  // Compares the instants' ticks only, whatever their kinds.
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
