/*
 * Draws the ring spots first, then a metal and gem for each.
 */
#include "progression/rules/HandDecoration.h"

#include <algorithm>

#include "progression/rules/ChipGenerator.h"

namespace progression {

std::vector<HandDecoration::Placed> HandDecoration::ByLevel(int level, int ringSpots, PartRandom& random) {
  std::vector<Placed> placed;
  if (level == 1 || ringSpots <= 0) return placed;
  // Level 7 gives 7 / 3 + 1 = 3 draws; from level 12 it stays at 5.
  const int draws = std::min(level / 3, 4) + 1;
  std::vector<int> spots;
  for (int i = 0; i < draws; ++i) {
    const int spot = random.Range(0, ringSpots);
    // A repeated spot is not drawn again, so there may be fewer rings than draws.
    if (std::find(spots.begin(), spots.end(), spot) == spots.end()) spots.push_back(spot);
  }
  const int gems = level >= 11 ? 3 : 2;
  for (const int spot : spots) {
    Placed ring{spot, {}};
    // The order of the draws fixes the result for a seed; swapping metal and gem would change
    // existing hands.
    ring.ring.metal = random.Range(0, 2);
    ring.ring.gem = random.Range(0, gems);
    placed.push_back(ring);
  }
  return placed;
}

int HandDecoration::SkinIndexOnLevel(int level) {
  const int m = level % 15;
  return m == 3 || m == 8 || m == 12 ? 1 : 0;
}

}  // namespace progression
