#pragma once

namespace shell {

enum class ItemType {
  soft_currency = 0,
  hard_currency = 1,
  consumable = 2,
  persistent = 3,
  other = 4,
  unknown = 5
};

const char* ToString(ItemType type);

}  // namespace shell
