#include "shell/analytics/ItemType.h"

namespace shell {

const char* ToString(ItemType type) {
  switch (type) {
    case ItemType::soft_currency:
      return "soft_currency";
    case ItemType::hard_currency:
      return "hard_currency";
    case ItemType::consumable:
      return "consumable";
    case ItemType::persistent:
      return "persistent";
    case ItemType::other:
      return "other";
    case ItemType::unknown:
      return "unknown";
  }
  return "unknown";
}

}  // namespace shell
