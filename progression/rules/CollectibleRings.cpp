/*
 * Holds saved piece counts to a ring's range and picks the claim button to show, walking from the
 * last button down so that the highest complete ring wins.
 */
#include "progression/rules/CollectibleRings.h"

#include <algorithm>

namespace progression {

int CollectibleRings::Collected(int saved, int ringId) { return std::clamp(saved, 0, ToCollect(ringId)); }

std::optional<int> CollectibleRings::ButtonToSlideIn(const std::vector<int>& counts,
                                                     const std::vector<bool>& waiting) {
  for (int j = static_cast<int>(counts.size()) - 1; j >= 0; --j) {
    const auto i = static_cast<std::size_t>(j);
    // Buttons beyond the end of the waiting list count as not waiting.
    if (i < waiting.size() && waiting[i]) continue;
    if (IsComplete(counts[i], RingIdOfButton(j))) return j;
  }
  return std::nullopt;
}

}  // namespace progression
