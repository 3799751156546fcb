/*
 * Stores log lines in memory and answers questions about them. The log calls Add from whichever
 * thread writes, so each access to the lines takes the mutex.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

void RegisterLogCapture(LogCapture* capture);
void UnregisterLogCapture(LogCapture* capture);

// Registers in the body, once all members exist, because another thread may add a line at once.
LogCapture::LogCapture(bool echo) : echo_(echo) { RegisterLogCapture(this); }

// Waits for a write in progress, so no line arrives after the members are gone.
LogCapture::~LogCapture() { UnregisterLogCapture(this); }

// Returns a copy, which later lines do not change.
std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void LogCapture::Add(LogLine line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
}

}  // namespace engine
