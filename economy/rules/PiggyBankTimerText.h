#pragma once

#include <string>

namespace economy {

// The piggy bank's remaining time as the panel shows it: the two largest
// units that are not zero ("Time remaining: 1d 6h"), seconds alone in the
// last minute, "Expired!" once the period is over.
std::string PiggyBankTimerText(double hoursLeft);

}  // namespace economy
