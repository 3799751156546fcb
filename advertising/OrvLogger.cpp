/*
 * Filters lines by level, then sends each remaining one to the custom logger or, without one, to
 * the engine log. The level is atomic and the logger pointer sits behind a mutex, so both can
 * change while other threads log.
 */
#include "advertising/OrvLogger.h"

#include "engine/core/Log.h"

#include <atomic>
#include <mutex>

namespace advertising {

namespace {

std::atomic<OrvLogger::LogLevel> level{OrvLogger::LogLevel::Debug};
std::mutex loggerMutex;
std::shared_ptr<OrvLogger::ICustomLogger> customLogger;

}  // namespace

OrvLogger::LogLevel OrvLogger::CurrentLogLevel() { return level.load(); }

void OrvLogger::SetCurrentLogLevel(LogLevel newLevel) { level.store(newLevel); }

std::shared_ptr<OrvLogger::ICustomLogger> OrvLogger::CustomLogger() {
  std::lock_guard lock(loggerMutex);
  return customLogger;
}

void OrvLogger::SetCustomLogger(std::shared_ptr<ICustomLogger> logger) {
  std::lock_guard lock(loggerMutex);
  customLogger = std::move(logger);
}

void OrvLogger::Log(const std::string& message, LogLevel lineLevel) {
  const LogLevel current = CurrentLogLevel();
  // Higher numbers mean more detail: at Warning (2) an Error line (1) passes and a Debug line (3)
  // is dropped. The None test catches a line that is itself None, since 0 < 0 is false.
  if (current == LogLevel::None || static_cast<int>(current) < static_cast<int>(lineLevel)) return;
  // The local shared pointer keeps the logger alive during the call even if another thread
  // replaces it, and the mutex is already released.
  if (const auto custom = CustomLogger()) {
    custom->Log(Tag, message, lineLevel);
    return;
  }
  // The engine writes its tag in brackets.
  switch (lineLevel) {
    case LogLevel::Error:
      engine::Log::Error(message, "OrvSdk");
      break;
    case LogLevel::Warning:
      engine::Log::Warning(message, "OrvSdk");
      break;
    case LogLevel::Debug:
      engine::Log::Info(message, "OrvSdk");
      break;
    case LogLevel::None:
      break;
  }
}

}  // namespace advertising
