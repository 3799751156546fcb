/*
 * Prices the next piece from the number bought so far, by logarithm in merge mode and in
 * proportion otherwise.
 */
#include "progression/rules/ChessPrice.h"

#include <cstdint>
#include <limits>

#include "progression/rules/ChessValues.h"

namespace progression {

int ChessPrice::Of(LoadoutMode mode, int boughtCount) {
  if (mode == LoadoutMode::Merge) {
    // A saved counter of the largest int must not wrap when one is added.
    const int steps = boughtCount < 0 ? 0
                      : boughtCount == std::numeric_limits<int>::max()
                          ? 31
                          : ChessValues::BitLog2(boughtCount + 1);
    // With 3 bought, BitLog2(4) is 2 and the price 8000; it next rises when 7 are bought.
    return NewChessPriceBase + NewChessPriceStep * steps;
  }
  // Multiplied in 64 bits, as 214749 x 10000 already exceeds a 32-bit int.
  const std::int64_t price = static_cast<std::int64_t>(boughtCount) * ChessBasePrice;
  if (price > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (price < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(price);
}

}  // namespace progression
