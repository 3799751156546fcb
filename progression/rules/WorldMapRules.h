#pragma once

#include <cstdint>

namespace progression::MetaWorld {

// A country of the world map is bought in three steps: a house, a landmark,
// then the whole country. The saved step counts the steps bought (0 to 3).
struct WorldMapRules {
  static constexpr int OwnedStep = 3;

  // The price shown for the next step of the country at `countryIndex` of the
  // continent at `continentIndex` (both from 0).
  static std::int64_t Price(int countryIndex, int continentIndex, int step);
  // The translation key of the next purchase, or empty when nothing is left to buy.
  static const char* PlaceTypeKey(int step);
  // The step saved by buying the next one: never past the whole country.
  static int AfterBuy(int step);
  // Buying the last step also moves the selection on to the next country.
  static bool BuyMovesOn(int step) { return step + 1 > 2; }
  // Next or previous of `count` items, wrapping around.
  static int Wrap(int index, int delta, int count);
};

}  // namespace progression::MetaWorld
