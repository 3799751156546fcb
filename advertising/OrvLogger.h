#pragma once

#include <exception>
#include <memory>
#include <string>

namespace advertising {

// The advert library's leveled log. Lines below the current level are
// dropped; a custom logger, when set, takes every line instead of the engine
// log. Safe from any thread (the plug-in's thread logs too).
class OrvLogger {
 public:
  enum class LogLevel { None = 0, Error = 1, Warning = 2, Debug = 3 };

  class ICustomLogger {
   public:
    virtual ~ICustomLogger() = default;
    virtual void Log(const std::string& tag, const std::string& message, LogLevel level) = 0;
  };

  static constexpr const char* Tag = "[OrvSdk]";

  static LogLevel CurrentLogLevel();
  static void SetCurrentLogLevel(LogLevel level);
  static std::shared_ptr<ICustomLogger> CustomLogger();
  static void SetCustomLogger(std::shared_ptr<ICustomLogger> logger);

  static void Log(const std::string& message, LogLevel level);
  static void LogError(const std::string& message) { Log(message, LogLevel::Error); }
  static void LogWarning(const std::string& message) { Log(message, LogLevel::Warning); }
  static void LogDebug(const std::string& message) { Log(message, LogLevel::Debug); }
  static void LogError(const std::exception& e) { Log(e.what(), LogLevel::Error); }
};

}  // namespace advertising
