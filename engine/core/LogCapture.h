#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogLevel.h"

namespace engine {

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string tag;
  std::string text;
};

// Collects every log line written while it lives, for tests to assert on. While any capture
// is live, lines are not echoed to stderr unless it was made with echo = true.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // True when some line (of the given level, if any) contains `fragment`.
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  std::size_t Count(LogLevel level) const;
  void Clear();

  bool echo() const { return echo_; }
  void Add(LogLine line);

 private:
  bool echo_;
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
