#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "progression/rules/RevealSlot.h"

namespace progression {
namespace {

TEST(RevealSlot, ReplacesTheWeakestWeakerPieceInItsLastSlot) {
  struct Case {
    std::vector<int> slots;
    int revealed;
    std::optional<int> slot;
  };
  const Case cases[] = {
      // A rook into pawns and knights: the last pawn.
      {{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 14},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 14},
      // Every piece at least a rook: nothing changes.
      {{2, 2, 3, 3, 4, 4, 5, 5, 2, 2, 3, 3, 4, 4, 5}, 2, std::nullopt},
      // The lowest value wins over a later, stronger one.
      {{3, 0, 3, 1, 3, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 4, 1},
      // A king replaces the only queen.
      {{5, 5, 5, 5, 5, 5, 5, 4, 5, 5, 5, 5, 5, 5, 5}, 5, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseRevealSlot(c.slots, c.revealed), c.slot);
}

}  // namespace
}  // namespace progression
