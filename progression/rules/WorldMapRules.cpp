/*
 * Holds the arithmetic for buying countries step by step and for cycling through a list.
 */
#include "progression/rules/WorldMapRules.h"

#include <algorithm>

namespace progression::MetaWorld {

std::int64_t WorldMapRules::Price(int countryIndex, int continentIndex, int step) {
  // Country 2, continent 1, step 1 costs 20000 + 1000 + 1000 = 22000.
  return 5000LL * countryIndex * (step + 1) + 1000LL * continentIndex + 1000;
}

const char* WorldMapRules::PlaceTypeKey(int step) {
  switch (step) {
    case 0:
      return "Meta.world.buyhouse";
    case 1:
      return "Meta.world.buylandmark";
    case 2:
      return "Meta.world.buycountry";
    default:
      return "";
  }
}

int WorldMapRules::AfterBuy(int step) { return std::min(step + 1, OwnedStep); }

int WorldMapRules::Wrap(int index, int delta, int count) {
  if (count <= 0) return 0;
  // Adding count lifts a negative remainder: 0 - 1 of 5 gives 4.
  return ((index + delta) % count + count) % count;
}

}  // namespace progression::MetaWorld
