/*
 * Centres up to five cards in one row and puts the rest in a second.
 */
#include "progression/rules/CardLayout.h"

namespace progression {

std::vector<CardLayout::Position> CardLayout::Positions(int cards) {
  std::vector<Position> positions;
  for (int k = 0; k < cards; ++k) {
    if (cards < 6) {
      // Three cards land at -Step, 0 and Step.
      positions.push_back({static_cast<float>(1 - cards) * Step / 2 + Step * static_cast<float>(k), 0});
    } else if (k < 5) {
      positions.push_back({-2 * Step + Step * static_cast<float>(k), 0});
    } else {
      // Starts at -1.5 steps, which centres four cards.
      positions.push_back({-1.5f * Step + Step * static_cast<float>(k - 5), SecondRowY});
    }
  }
  return positions;
}

}  // namespace progression
