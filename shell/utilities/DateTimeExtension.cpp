/*
 * Formats a moment as UTC text with milliseconds. The local-time overload converts its fields to a
 * time point and passes that to the other, which splits it into date and clock parts.
 */
#include "shell/utilities/DateTimeExtension.h"

#include <cstdio>

namespace shell {

std::string DateTimeExtension::ToIsoFormat(std::chrono::system_clock::time_point dateTime,
                                           std::string_view cultureInfo) {
  (void)cultureInfo;
  using namespace std::chrono;
  // floor rounds toward the past, so times before 1970 keep the right day: 1 ms before the epoch
  // gives 1969-12-31T23:59:59.999Z, where truncation would give a negative clock.
  const auto millis = floor<milliseconds>(dateTime);
  const auto day = floor<days>(millis);
  const year_month_day date{day};
  const hh_mm_ss clock{millis - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
  return text;
}

std::string DateTimeExtension::ToIsoFormat(const std::tm& localTime, int milliseconds,
                                           std::string_view cultureInfo) {
  // mktime writes normalised fields back into its argument, so it gets a copy.
  std::tm copy = localTime;
  copy.tm_isdst = -1;  // let the system decide whether summer time applies
  const std::time_t instant = std::mktime(&copy);
  // std::tm has no milliseconds, so they are added afterwards; 1500 carries into the seconds.
  const auto point =
      std::chrono::system_clock::from_time_t(instant) + std::chrono::milliseconds(milliseconds);
  return ToIsoFormat(point, cultureInfo);
}

}  // namespace shell
