/*
 * Permutes the deals of the visible centers: it copies them, draws one random key per copy, sorts
 * by key and writes them back in the new order.
 */
#include "board/rules/ShuffleField.h"

#include <algorithm>
#include <numeric>

namespace board {

std::vector<ShuffleDeal> ShuffleField(Board& board, Random& random) {
  std::vector<int> visible;
  for (int center : board.Centers() - board.Hidden()) visible.push_back(center);

  // The copy must be complete before the write-back, which overwrites the centers it came from.
  std::vector<CenterData> deal;
  for (int center : visible)
    deal.push_back({board.Operation(center), board.Value(center), board.Strength(center)});
  std::vector<std::int32_t> keys;
  for (std::size_t i = 0; i < deal.size(); ++i) keys.push_back(random.Next());
  std::vector<std::size_t> order(deal.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

  std::vector<ShuffleDeal> result;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    // With keys 30, 10, 20 the order is 1, 2, 0, so the first visible center gets the second one's
    // deal.
    const CenterData& d = deal[order[i]];
    board.SetOperation(visible[i], d.OperationType, d.Value, d.Strength);
    result.push_back({visible[i], d});
  }
  return result;
}

}  // namespace board
