#pragma once

#include "progression/rules/Loadout.h"

namespace progression {

// The price of the next piece bought on the upgrade board.
struct ChessPrice {
  static constexpr int NewChessPriceBase = 1000;
  static constexpr int NewChessPriceStep = 3500;
  static constexpr int ChessBasePrice = 10000;

  // Merge mode: 1000 + 3500 x floor(log2(bought + 1)), so each step of the
  // price lasts twice as many pawns as the one before. Puzzle mode (which
  // never buys single pieces): the counter times 10000, held below the
  // largest int.
  static int Of(LoadoutMode mode, int boughtCount);
};

}  // namespace progression
