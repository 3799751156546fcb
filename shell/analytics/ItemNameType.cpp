#include "shell/analytics/ItemNameType.h"

namespace shell {

const char* ToString(ItemNameType name) {
  switch (name) {
    case ItemNameType::BoosterBlock:
      return "BoosterBlock";
    case ItemNameType::BoosterShuffle:
      return "BoosterShuffle";
    case ItemNameType::BoosterAdditionalMove:
      return "BoosterAdditionalMove";
    case ItemNameType::BoosterHint:
      return "BoosterHint";
    case ItemNameType::Coin:
      return "Coin";
    case ItemNameType::Money:
      return "Money";
  }
  return "";
}

}  // namespace shell
