/*
 * Sends each log line to the registered captures and then, if allowed, to stderr. One mutex guards
 * the capture list and the console level, and it is held for a whole write, so lines from several
 * threads do not mix.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <vector>

#include "engine/core/LogCapture.h"

namespace engine {

namespace {

struct Sinks {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  LogLevel console = LogLevel::Info;
};

// Built on first use, so logging works even from the constructors of other static objects.
Sinks& GetSinks() {
  static Sinks sinks;
  return sinks;
}

const char* LevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Info:
      break;
  }
  return "";
}

}  // namespace

// Registration helpers used by LogCapture.
void RegisterLogCapture(LogCapture* capture) {
  Sinks& s = GetSinks();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(capture);
}

void UnregisterLogCapture(LogCapture* capture) {
  Sinks& s = GetSinks();
  std::lock_guard lock(s.mutex);
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), capture), s.captures.end());
}

void Log::Write(LogLevel level, std::string_view text, std::string_view tag) {
  Sinks& s = GetSinks();
  std::lock_guard lock(s.mutex);
  // Without captures the console is on; with captures, one that asks for echo is enough to turn it
  // on.
  bool echo = s.captures.empty();
  for (LogCapture* capture : s.captures) {
    // Runs under the sinks' mutex and takes the capture's own inside it. Code reached from here
    // must not log, since the mutex is not recursive.
    capture->Add({level, std::string(tag), std::string(text)});
    echo = echo || capture->echo();
  }
  // Relies on the enum order Info, Warning, Error. Captures have their copy by now.
  if (!echo || static_cast<int>(level) < static_cast<int>(s.console)) return;
  std::cerr << LevelPrefix(level);
  if (!tag.empty()) std::cerr << '[' << tag << "] ";
  std::cerr << text << '\n';
}

void Log::SetConsoleLevel(LogLevel lowest) {
  Sinks& s = GetSinks();
  std::lock_guard lock(s.mutex);
  s.console = lowest;
}

LogLevel Log::ConsoleLevel() {
  Sinks& s = GetSinks();
  std::lock_guard lock(s.mutex);
  return s.console;
}

void Log::Info(std::string_view text, std::string_view tag) { Write(LogLevel::Info, text, tag); }
void Log::Warning(std::string_view text, std::string_view tag) { Write(LogLevel::Warning, text, tag); }
void Log::Error(std::string_view text, std::string_view tag) { Write(LogLevel::Error, text, tag); }

}  // namespace engine
