#pragma once

#include <utility>

namespace app {

// A stable sort for the short lists of a frame (cameras, canvases, see-through meshes):
// std::stable_sort would take a buffer from the heap every frame.
template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
  for (It i = first; i != last; ++i) {
    for (It j = i; j != first;) {
      It before = j;
      --before;
      if (!less(*j, *before)) break;
      std::iter_swap(j, before);
      j = before;
    }
  }
}

}  // namespace app
