#pragma once

#include <string_view>

#include "engine/core/LogLevel.h"

namespace engine {

// The engine log. Lines go to stderr as "[tag] text" (or just "text" without a tag), and to
// every live LogCapture. Safe to call from any thread.
class Log {
 public:
  static void Info(std::string_view text, std::string_view tag = {});
  static void Warning(std::string_view text, std::string_view tag = {});
  static void Error(std::string_view text, std::string_view tag = {});
  static void Write(LogLevel level, std::string_view text, std::string_view tag = {});
};

}  // namespace engine
