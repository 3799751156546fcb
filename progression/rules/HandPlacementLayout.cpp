/*
 * Spreads up to three stands evenly around the centre and gives each its gem.
 */
#include "progression/rules/HandPlacementLayout.h"

#include <algorithm>

#include "progression/rules/RingLevels.h"

namespace progression {

std::vector<HandPlacementLayout::Stand> HandPlacementLayout::For(int parts) {
  std::vector<Stand> stands;
  if (parts <= 0) return stands;
  const int n = std::min(parts, MaxPlacements);
  for (int i = 0; i < n; ++i) {
    Stand stand;
    // Three stands land at -1.7, 0 and 1.7.
    stand.x = (static_cast<float>(i) + 0.5f) * Spacing - static_cast<float>(n) * Spacing * 0.5f;
    // Three parts give gems 0, 1, 2; four or more give 1, 2, 3.
    const int gem = std::min(parts, 4) - n + i;
    if (gem <= RingLevels::MaxWonGem) stand.gem = gem;
    stands.push_back(stand);
  }
  return stands;
}

}  // namespace progression
