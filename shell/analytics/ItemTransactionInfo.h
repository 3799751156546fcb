#pragma once

#include "shell/analytics/ItemNameType.h"
#include "shell/analytics/ItemType.h"

#include <string>

namespace shell {

struct ItemTransactionInfo {
  ItemTransactionInfo(std::string name, ItemType type) : itemName(std::move(name)), itemType(type) {}
  ItemTransactionInfo(ItemNameType name, ItemType type) : itemName(ToString(name)), itemType(type) {}

  std::string itemName;
  ItemType itemType;
};

}  // namespace shell
