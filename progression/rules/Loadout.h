#pragma once

#include <array>
#include <cstddef>

namespace progression {

// The player's fifteen piece slots, slot 0 first. The match fills a seat's
// containers of five from slots 0-4, 5-9 and 10-14.
inline constexpr std::size_t LoadoutSlots = 15;
inline constexpr std::size_t ContainerSlots = 5;
using Loadout = std::array<int, LoadoutSlots>;

// The two rule sets of the loadout. Puzzle: a digit 0 (pawn) to 5 (king) per
// slot, stronger pieces come from completed puzzles. Merge: 0 is an empty
// slot, 2k-1 the k-th piece kind and 2k the same kind upgraded; pawns are
// bought and two equal pieces merge into the next value.
enum class LoadoutMode { Puzzle, Merge };

// The five slots container `index` (0 to 2) of a seat takes, in slot order.
constexpr std::array<int, ContainerSlots> ContainerOf(const Loadout& loadout, std::size_t index) {
  std::array<int, ContainerSlots> pieces{};
  for (std::size_t i = 0; i < ContainerSlots; ++i) pieces[i] = loadout[index * ContainerSlots + i];
  return pieces;
}

}  // namespace progression
