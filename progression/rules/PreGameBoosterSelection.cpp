/*
 * Keeps the list of picked boosters and works out the coins of a click. Press changes nothing
 * itself: the caller stores the returned balance and calls Apply when toggled is set.
 */
#include "progression/rules/PreGameBoosterSelection.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace progression {

bool PreGameBoosterSelection::IsSelected(PreGameBoosterType type) const {
  return std::find(selected.begin(), selected.end(), type) != selected.end();
}

void PreGameBoosterSelection::Apply(PreGameBoosterType type) {
  const auto found = std::find(selected.begin(), selected.end(), type);
  if (found != selected.end()) {
    // Erasing keeps the remaining picks in order; picking the type again puts it last.
    selected.erase(found);
  } else {
    selected.push_back(type);
  }
}

PreGameBoosterSelection::Click PreGameBoosterSelection::Press(bool selected, int price, int coins) {
  if (selected) {
    // The refund never wraps the balance round.
    const std::int64_t refunded = static_cast<std::int64_t>(coins) + price;
    return {true, false, static_cast<int>(std::min<std::int64_t>(refunded, std::numeric_limits<int>::max()))};
  }
  // Coins equal to the price are enough and leave 0.
  if (coins < price) return {false, true, coins};
  return {true, false, coins - price};
}

}  // namespace progression
