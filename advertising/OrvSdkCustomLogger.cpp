/*
 * Joins tag and message with one space and picks the engine log call by level: debug lines share
 * the info call, and a line at level None is written nowhere.
 */
#include "advertising/OrvSdkCustomLogger.h"

#include "engine/core/Log.h"

namespace advertising {

void OrvSdkCustomLogger::Log(const std::string& tag, const std::string& message, OrvLogger::LogLevel level) {
  const std::string line = tag + " " + message;
  switch (level) {
    case OrvLogger::LogLevel::Error:
      engine::Log::Error(line, AdsLogTag);
      break;
    case OrvLogger::LogLevel::Warning:
      engine::Log::Warning(line, AdsLogTag);
      break;
    case OrvLogger::LogLevel::Debug:
      engine::Log::Info(line, AdsLogTag);
      break;
    case OrvLogger::LogLevel::None:
      break;
  }
}

}  // namespace advertising
