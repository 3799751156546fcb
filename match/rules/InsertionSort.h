#pragma once

#include <span>
#include <utility>

namespace match::rules {

// A stable sort that needs no memory of its own, for the short candidate lists
// of a turn (at most one entry per line of the board).
template <class T, class Less>
void InsertionSort(std::span<T> items, Less less) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (!less(items[i], items[i - 1])) continue;
    T item = std::move(items[i]);
    std::size_t j = i;
    do {
      items[j] = std::move(items[j - 1]);
      --j;
    } while (j > 0 && less(item, items[j - 1]));
    items[j] = std::move(item);
  }
}

}  // namespace match::rules
