#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

namespace shell {

// Helpers on integer arrays and lists.
class MArrays {
 public:
  // True when arr[i] == i everywhere; an empty array is an identity.
  static bool IsIdentity(std::span<const int> arr);
  // The largest element; an empty array, which callers never pass, gives
  // the smallest int.
  static int Max(std::span<const int> arr);
  // 0, 1, ..., n - 1.
  static std::vector<int> GetPermutation(int n);

  // In place, drawing from the engine's shared generator: element i swaps
  // with one drawn from [0, i].
  template <class T>
  static void Shuffle(std::span<T> items) {
    for (size_t i = 0; i < items.size(); ++i) {
      const auto j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i) + 1));
      std::swap(items[i], items[j]);
    }
  }
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    Shuffle(std::span<T>(items));
  }
};

}  // namespace shell
