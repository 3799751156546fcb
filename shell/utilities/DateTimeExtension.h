#pragma once

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

namespace shell {

struct DateTimeExtension {
  // "yyyy-MM-ddTHH:mm:ss.fffZ" of the instant in UTC. The culture (default
  // "fr-FR") uses Latin digits and the Gregorian calendar, so it changes nothing here.
  static std::string ToIsoFormat(std::chrono::system_clock::time_point dateTime,
                                 std::string_view cultureInfo = "fr-FR");
  // A local wall-clock time is converted to UTC first, so the "Z" is true.
  static std::string ToIsoFormat(const std::tm& localTime, int milliseconds,
                                 std::string_view cultureInfo = "fr-FR");
};

}  // namespace shell
