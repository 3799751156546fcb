#pragma once

#include <string>
#include <utility>
#include <vector>

namespace advertising {

enum class OrvSdkInitializationMode {
  WithMediation = 0,  // a mediation SDK owns the plug-in: only the saved switches are applied
  Standalone = 1,     // this library starts the plug-in, listens to it and makes the executor
};

// Extra plug-in parameters, set in this order at start-up.
using OrvExtraParameters = std::vector<std::pair<std::string, std::string>>;

}  // namespace advertising
