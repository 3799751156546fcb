#pragma once

#include <string_view>

#include "engine/core/LogLevel.h"

namespace engine {

// The engine log. Lines go to stderr as "[tag] text" (or just "text" without a tag), and to
// every live LogCapture. Safe to call from any thread. Info is the developers' level: the
// console can be set to show only warnings and errors (captures always get every line).
class Log {
 public:
  // The lowest level echoed to stderr (Info unless set).
  static void SetConsoleLevel(LogLevel lowest);
  static LogLevel ConsoleLevel();

  static void Info(std::string_view text, std::string_view tag = {});
  static void Warning(std::string_view text, std::string_view tag = {});
  static void Error(std::string_view text, std::string_view tag = {});
  static void Write(LogLevel level, std::string_view text, std::string_view tag = {});
};

}  // namespace engine
