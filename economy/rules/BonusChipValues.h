#pragma once

#include <array>
#include <cstdint>

namespace economy {

// The three chip values of the post-match bonus game. Offline they multiply
// the player's stack, less the bigger the stack already is; online they add
// a share of the stake, in percent.
struct BonusChipValues {
  static constexpr std::array<int, 3> Online{10, 20, 50};

  static std::array<int, 3> Offline(std::int64_t stackValue) {
    if (stackValue <= 5000) return {3, 4, 5};
    if (stackValue <= 10000) return {2, 3, 4};
    return {2, 3, 3};
  }
};

}  // namespace economy
