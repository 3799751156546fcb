#pragma once

#include <optional>
#include <string_view>

#include "base/Result.h"

namespace shell {

// Integers in the secure store, each as its decimal text.
class CloudSaveIOS {
 public:
  // The stored integer, or -1 when the entry is missing, empty, unparsable
  // or unreadable. Code that writes back what it read must use
  // CloudTryReadInt instead, so that an unreadable entry is not overwritten
  // as if it were missing.
  static int CloudReadInt(std::string_view keyNameR);
  // The stored integer; nothing when the entry is missing or empty; an Error
  // when it cannot be read or does not hold a whole number.
  static base::Result<std::optional<int>> CloudTryReadInt(std::string_view keyNameR);
  // Failures are logged and returned; the value itself is never logged.
  static base::Status CloudWriteInt(std::string_view keyNameW, int value);
};

}  // namespace shell
