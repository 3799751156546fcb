/*
 * Turns a resource type into a fixed English name, with a fallback for numbers outside the enum.
 */
#include "shell/wallet/ResourceType.h"

namespace shell {

const char* ToString(ResourceType type) {
  switch (type) {
    case ResourceType::Coins:
      return "Coins";
    case ResourceType::Money:
      return "Money";
    case ResourceType::Booster:
      return "Booster";
    case ResourceType::Life:
      return "Life";
  }
  // ResourcesMgr compares against this exact text to print the number instead, so change both
  // together.
  return "Unknown";
}

}  // namespace shell
