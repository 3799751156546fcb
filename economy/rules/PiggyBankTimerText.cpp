#include "economy/rules/PiggyBankTimerText.h"

#include <cmath>

namespace economy {

std::string PiggyBankTimerText(double hoursLeft) {
  if (!(hoursLeft > 0)) return "Expired!";
  const auto days = static_cast<long long>(std::floor(hoursLeft / 24));
  const auto hours = static_cast<long long>(std::floor(std::fmod(hoursLeft, 24)));
  const double fraction = hoursLeft - std::floor(hoursLeft);
  const auto minutes = static_cast<long long>(std::floor(60 * fraction));
  const auto seconds =
      static_cast<long long>(std::floor(60 * (60 * fraction - static_cast<double>(minutes))));
  const std::string prefix = "Time remaining: ";
  if (days > 0) return prefix + std::to_string(days) + "d " + std::to_string(hours) + "h";
  if (hours > 0) return prefix + std::to_string(hours) + "h " + std::to_string(minutes) + "m";
  if (minutes > 0) return prefix + std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
  return prefix + std::to_string(seconds) + "s";
}

}  // namespace economy
