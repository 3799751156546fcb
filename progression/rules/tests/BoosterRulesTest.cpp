/*
 * Checks when a booster unlocks at a match start and when it costs nothing. Both tests run tables
 * of cases, and each failure prints the inputs of its row, since the loop's line alone would not
 * tell which row broke.
 */
#include <gtest/gtest.h>

#include "progression/rules/BoosterRules.h"

namespace progression {
namespace {

TEST(BoosterRules, UnlockAtTheStartOfAMatch) {
  struct Case {
    bool isHint;
    int unlockLevel;
    int playerLevel;
    bool unlockOnLevelStart;
    bool unlocked;
  };
  const Case cases[] = {
      // The hint waits for the level after its unlock level.
      {true, 6, 5, true, false},
      {true, 6, 6, true, false},
      {true, 6, 7, true, true},
      {true, 6, 7, false, true},
      // The others unlock on their level itself, when they unlock at a match start.
      {false, 6, 5, true, false},
      {false, 6, 6, true, true},
      {false, 6, 30, true, true},
      {false, 6, 6, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoosterRules::IsUnlockedAtStart(c.isHint, c.unlockLevel, c.playerLevel, c.unlockOnLevelStart),
              c.unlocked)
        << c.isHint << " " << c.unlockLevel << " " << c.playerLevel << " " << c.unlockOnLevelStart;
  }
}

// Being free is tied to the unlock level itself: a booster unlocked at 4 is paid again at 5, even
// on a streak of 12. The extra move has a second way, a streak of at least 5, so 4 and 5 mark the
// edge and 30 shows that it has no upper end there.
TEST(BoosterRules, FreeOnItsUnlockLevelAndTheExtraMoveOnAStreakOfFive) {
  struct Case {
    bool isAdditionalMove;
    int unlockLevel;
    int playerLevel;
    int streak;
    bool free;
  };
  const Case cases[] = {
      {false, 4, 4, 0, true},  {false, 4, 5, 0, false}, {false, 4, 5, 12, false}, {true, 4, 4, 0, true},
      {true, 4, 25, 4, false}, {true, 4, 25, 5, true},  {true, 4, 25, 30, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoosterRules::IsFree(c.isAdditionalMove, c.unlockLevel, c.playerLevel, c.streak), c.free)
        << c.isAdditionalMove << " " << c.playerLevel << " " << c.streak;
  }
}

}  // namespace
}  // namespace progression
