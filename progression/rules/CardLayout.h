#pragma once

#include <vector>

namespace progression {

// Where the cards of an opened box come to rest, in the opening screen's
// anchored units: up to five in one centred row 250 apart; from six on, five
// in the first row and the rest in a second row 300 below, offset by half a card.
struct CardLayout {
  struct Position {
    float x = 0;
    float y = 0;
    bool operator==(const Position&) const = default;
  };
  static constexpr float Step = 250;
  static constexpr float SecondRowY = -300;

  static std::vector<Position> Positions(int cards);
};

}  // namespace progression
