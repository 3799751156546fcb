/*
 * Scans the slots once, keeping the weakest one below the revealed value.
 */
#include "progression/rules/RevealSlot.h"

#include <cstddef>

namespace progression {

std::optional<int> ChooseRevealSlot(std::span<const int> slots, int revealedValue) {
  std::optional<int> chosen;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] >= revealedValue) continue;
    // Ties move right: 2, 1, 1 against 3 picks index 2.
    if (!chosen || slots[i] <= slots[static_cast<std::size_t>(*chosen)]) chosen = static_cast<int>(i);
  }
  return chosen;
}

}  // namespace progression
