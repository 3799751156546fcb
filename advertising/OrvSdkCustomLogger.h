#pragma once

#include "advertising/OrvLogger.h"

namespace advertising {

// Routes the advert library's lines to the publisher SDK's advert log:
// errors as errors, warnings as warnings, debug lines as info.
class OrvSdkCustomLogger : public OrvLogger::ICustomLogger {
 public:
  static constexpr const char* AdsLogTag = "QuenlooTavelle Ads";

  void Log(const std::string& tag, const std::string& message, OrvLogger::LogLevel level) override;
};

}  // namespace advertising
