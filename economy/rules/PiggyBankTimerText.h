#pragma once

#include <string>

namespace economy {

// The wording of the piggy bank's timer: one pattern per pair of units, {0} the larger, {1}
// the smaller. The panel passes the current language's; these are the English.
struct PiggyBankTimerWords {
  std::string expired = "Expired!";
  std::string daysHours = "Time remaining: {0}d {1}h";
  std::string hoursMinutes = "Time remaining: {0}h {1}m";
  std::string minutesSeconds = "Time remaining: {0}m {1}s";
  std::string seconds = "Time remaining: {0}s";
};

// The piggy bank's remaining time as the panel shows it: the two largest
// units that are not zero ("Time remaining: 1d 6h"), seconds alone in the
// last minute, "Expired!" once the period is over.
std::string PiggyBankTimerText(double hoursLeft, const PiggyBankTimerWords& words = {});

}  // namespace economy
