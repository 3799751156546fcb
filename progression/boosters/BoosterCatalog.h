#pragma once

#include "shell/BoosterType.h"
#include "shell/GameSettings.h"
#include "shell/analytics/ItemNameType.h"
#include "shell/analytics/PlacementType.h"

namespace progression {

// What each booster is in the wallet and in the analytics records.
struct BoosterCatalog {
  const char* key;                     // wallet id, saved as "Booster_" + key
  shell::ItemNameType item;            // analytics item
  int price;                           // coins
  shell::PlacementType usedPlacement;  // placement of the use record

  // Prices come from the in-match settings; the hammer keeps its button's
  // own price and item.
  static BoosterCatalog For(shell::BoosterType type, const shell::GameSettings& settings, int hammerPrice,
                            shell::ItemNameType hammerItem);
  static const char* Name(shell::BoosterType type);
};

}  // namespace progression
