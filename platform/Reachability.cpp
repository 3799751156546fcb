/*
 * Answers from a process-wide override when one is set and otherwise reads the environment on each
 * call, so clearing the override puts the environment back in charge.
 */
#include "platform/Reachability.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {
// -1 no override, 0 offline, 1 online
std::atomic<int> overrideState{-1};
}  // namespace

bool Reachability::IsReachable() {
  const int state = overrideState.load();
  if (state >= 0) return state == 1;
  const char* offline = std::getenv("ZELVANOR_OFFLINE");
  return !(offline && std::string_view(offline) == "1");
}

void Reachability::SetOverride(std::optional<bool> reachable) {
  overrideState.store(reachable ? (*reachable ? 1 : 0) : -1);
}

}  // namespace platform
