/*
 * Checks how HandSkinRules brings saved numbers into the range of a skin table, which skin an
 * unlock opens next, and where the buttons stand.
 */
#include <gtest/gtest.h>

#include "progression/rules/HandSkinRules.h"

namespace progression {
namespace {

TEST(HandSkinRules, SavedCountsAndChoicesComeBackIntoTheTable) {
  const struct {
    int saved;
    int table;
    int unlocked;
  } counts[] = {{1, 5, 1}, {3, 5, 3}, {5, 5, 5}, {9, 5, 5}, {0, 5, 1}, {-4, 5, 1}, {2, 0, 0}};
  // A count is held between 1 and the table size, so 9 of 5 gives 5 and -4 gives 1, but an empty
  // table gives 0.
  for (const auto& c : counts)
    EXPECT_EQ(HandSkinRules::Unlocked(c.saved, c.table), c.unlocked) << c.saved << " of " << c.table;

  const struct {
    int saved;
    int table;
    int worn;
  } choices[] = {{0, 5, 0}, {4, 5, 4}, {5, 5, 4}, {70, 5, 4}, {-1, 5, 0}, {3, 0, 0}};
  // Choices are indices from 0, so a saved 5 of 5 comes back as the last one, 4.
  for (const auto& c : choices)
    EXPECT_EQ(HandSkinRules::Selected(c.saved, c.table), c.worn) << c.saved << " of " << c.table;
}

TEST(HandSkinRules, EachUnlockOpensTheNextSkinUntilTheTableIsOpenAndButtonsStand160Apart) {
  EXPECT_EQ(HandSkinRules::NextUnlock(1, 5), 1);
  EXPECT_EQ(HandSkinRules::NextUnlock(4, 5), 4);
  EXPECT_EQ(HandSkinRules::NextUnlock(5, 5), -1);
  EXPECT_EQ(HandSkinRules::NextUnlock(0, 0), -1);
  EXPECT_FLOAT_EQ(HandSkinRules::ButtonOffset(0), 0);
  EXPECT_FLOAT_EQ(HandSkinRules::ButtonOffset(1), -160);
  EXPECT_FLOAT_EQ(HandSkinRules::ButtonOffset(4), -640);
}

}  // namespace
}  // namespace progression
