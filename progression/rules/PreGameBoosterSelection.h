#pragma once

#include <vector>

namespace progression {

enum class PreGameBoosterType { X2Score = 0, LongRope = 1, NewBooster = 2 };

// The boosters picked on the pre-game screen, in the order picked. A pick
// pays its coin price, taking it back refunds the price; a player short of
// coins is sent to the shop and nothing changes. Each showing of the screen
// starts with nothing picked: what the last showing handed over is spent.
struct PreGameBoosterSelection {
  std::vector<PreGameBoosterType> selected;

  bool IsSelected(PreGameBoosterType type) const;
  // Out of the list when in it, else at its end.
  void Apply(PreGameBoosterType type);

  struct Click {
    bool toggled = false;   // the button changes state and the list `Apply`s the type
    bool openShop = false;  // short of coins
    int coins = 0;          // the balance after the click
  };
  // The coins of a click on a button that is `selected` now.
  static Click Press(bool selected, int price, int coins);
};

}  // namespace progression
