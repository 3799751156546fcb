#pragma once

#include <optional>

namespace platform {

// Network reachability of the device. The desktop is taken as online unless
// the environment says ZELVANOR_OFFLINE=1 or a test overrides it.
class Reachability {
 public:
  static bool IsReachable();
  static void SetOverride(std::optional<bool> reachable);
};

}  // namespace platform
