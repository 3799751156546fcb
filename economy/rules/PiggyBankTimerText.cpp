#include "economy/rules/PiggyBankTimerText.h"

#include <cmath>
#include <utility>

namespace economy {
namespace {

// `pattern` with its first "{0}" and "{1}" replaced by the numbers.
std::string Fill(std::string pattern, long long first, long long second = 0) {
  for (const auto& [mark, value] : {std::pair{"{0}", first}, std::pair{"{1}", second}}) {
    if (const auto at = pattern.find(mark); at != std::string::npos)
      pattern.replace(at, 3, std::to_string(value));
  }
  return pattern;
}

}  // namespace

std::string PiggyBankTimerText(double hoursLeft, const PiggyBankTimerWords& words) {
  if (!(hoursLeft > 0)) return words.expired;
  const auto days = static_cast<long long>(std::floor(hoursLeft / 24));
  const auto hours = static_cast<long long>(std::floor(std::fmod(hoursLeft, 24)));
  const double fraction = hoursLeft - std::floor(hoursLeft);
  const auto minutes = static_cast<long long>(std::floor(60 * fraction));
  const auto seconds =
      static_cast<long long>(std::floor(60 * (60 * fraction - static_cast<double>(minutes))));
  if (days > 0) return Fill(words.daysHours, days, hours);
  if (hours > 0) return Fill(words.hoursMinutes, hours, minutes);
  if (minutes > 0) return Fill(words.minutesSeconds, minutes, seconds);
  return Fill(words.seconds, seconds);
}

}  // namespace economy
