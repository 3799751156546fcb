/*
 * Exercises two separate win streaks. The gold streak is a small capped counter that sets how many
 * gold cells and icons appear, and its tests carry the count from step to step. The booster streak
 * has no cap and grants a bonus at each of two thresholds, which are fields of the rules object
 * along with the start level. Both have a widget whose look is worked out from level and streak.
 */
#include <gtest/gtest.h>

#include <vector>

#include "progression/rules/BoosterStreakRules.h"
#include "progression/rules/GoldStreakRules.h"

namespace progression {
namespace {

TEST(GoldStreakRules, WinsFromLevelNineBuildUpToThreeAndALossEmptiesIt) {
  // Each win names the level before it; the flow raises the level before counting.
  struct Step {
    int levelBefore;
    bool won;
    int streak;
  };
  const Step steps[] = {
      {7, true, 0},  {8, true, 0},   {9, true, 1},  {10, true, 2},  {11, true, 3},
      {12, true, 3}, {13, false, 0}, {13, true, 1}, {14, false, 0}, {14, false, 0},
  };
  int streak = 0;
  for (const Step& s : steps) {
    // The count starts once the raised level is 10: a win from level 8 passes 9 and stays at 0,
    // while one from level 9 passes 10 and gives 1. A loss needs no input because it always
    // returns to 0.
    streak = s.won ? GoldStreakRules::AfterWin(streak, s.levelBefore + 1) : GoldStreakRules::AfterLose();
    EXPECT_EQ(streak, s.streak) << "after level " << s.levelBefore;
  }
}

TEST(GoldStreakRules, SavedValuesOutsideTheRangeAreHeldInIt) {
  EXPECT_EQ(GoldStreakRules::Clamp(-4), 0);
  EXPECT_EQ(GoldStreakRules::Clamp(7), 3);
  // The saved value is clamped before the win is added: -4 becomes 0 and then 1, not -3. A saved 7
  // becomes 3 and stays there.
  EXPECT_EQ(GoldStreakRules::AfterWin(7, 12), 3);
  EXPECT_EQ(GoldStreakRules::AfterWin(-4, 12), 1);
  // Below level 10 no cells are granted, even with a full streak; from there the count is the
  // clamped streak.
  EXPECT_EQ(GoldStreakRules::GoldCellCount(9, 3), 0);
  EXPECT_EQ(GoldStreakRules::GoldCellCount(10, 2), 2);
  EXPECT_EQ(GoldStreakRules::GoldCellCount(40, 9), 3);
}

TEST(GoldStreakRules, TheWidgetExplainsItselfOnceAtLevelTen) {
  using Look = GoldStreakRules::WidgetLook;
  struct Case {
    int level;
    int streak;
    bool tutorialShown;
    Look look;
  };
  // The tutorial needs all three: level exactly 10, a streak above 0 and no earlier showing. A
  // player who reaches level 11 without it gets plain icons.
  const Case cases[] = {
      {9, 2, false, Look::Nothing}, {10, 0, false, Look::Icons}, {10, 1, false, Look::Tutorial},
      {10, 1, true, Look::Icons},   {11, 1, false, Look::Icons}, {25, 3, false, Look::Icons},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoldStreakRules::Look(c.level, c.streak, c.tutorialShown), c.look)
        << c.level << " " << c.streak;
  }
}

TEST(GoldStreakRules, TheLastIconsRiseOneAfterAnother) {
  EXPECT_TRUE(GoldStreakRules::Icons(0).empty());
  const auto two = GoldStreakRules::Icons(2);
  // A streak of two uses the last two of three slots, so the indexes are 1 and 2. Scale and delay
  // follow the place in the returned list instead: the first has 1.0 and 0 seconds, and each next
  // one adds 0.1 and 0.5.
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].index, 1);
  EXPECT_FLOAT_EQ(two[0].scale, 1.0f);
  EXPECT_FLOAT_EQ(two[0].delay, 0.0f);
  EXPECT_EQ(two[1].index, 2);
  EXPECT_FLOAT_EQ(two[1].scale, 1.1f);
  EXPECT_FLOAT_EQ(two[1].delay, 0.5f);
  const auto three = GoldStreakRules::Icons(3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0].index, 0);
  EXPECT_FLOAT_EQ(three[2].scale, 1.2f);
  EXPECT_FLOAT_EQ(three[2].delay, 1.0f);
}

TEST(BoosterStreakRules, CountsFromTheStartLevelAndResetsOnlyPastTheFirstBonus) {
  const BoosterStreakRules rules;
  EXPECT_EQ(rules.AfterWin(0, 19), 0);
  EXPECT_EQ(rules.AfterWin(0, 20), 1);
  EXPECT_EQ(rules.AfterWin(41, 80), 42);  // no upper bound
  struct Case {
    int streak;
    int level;
    int after;
  };
  // A loss empties the streak only when it is at least 5 and the level is above 20. So 7 at level
  // 20 survives although wins already count there, and 4 at level 21 survives because it is below
  // the first bonus.
  const Case losses[] = {{7, 20, 7}, {4, 21, 4}, {5, 21, 0}, {12, 40, 0}, {9, 19, 9}};
  for (const Case& c : losses)
    EXPECT_EQ(rules.AfterLose(c.streak, c.level), c.after) << c.streak << " " << c.level;
}

TEST(BoosterStreakRules, OtherThresholdsAndStartLevelsMoveTheRules) {
  // Designated initializers must follow the order in which the fields are declared, so reordering
  // those fields breaks this line.
  const BoosterStreakRules rules{.startLevel = 5, .firstBonusThreshold = 2, .secondBonusThreshold = 4};
  EXPECT_EQ(rules.AfterWin(0, 5), 1);
  EXPECT_EQ(rules.AfterLose(2, 6), 0);
  EXPECT_EQ(rules.AfterLose(1, 6), 1);
  EXPECT_EQ(rules.BonusToGrant(4, true, false), BoosterStreakRules::Bonus::Second);
}

TEST(BoosterStreakRules, BonusesPastTheirThresholdAtStartUpCountAsTaken) {
  const BoosterStreakRules rules;
  // The comparison is strict: a streak equal to the threshold is not yet taken, one above it is.
  EXPECT_FALSE(rules.FirstTakenAtStart(5));  // exactly 5: its panel shows once more
  EXPECT_TRUE(rules.FirstTakenAtStart(6));
  EXPECT_FALSE(rules.SecondTakenAtStart(10));
  EXPECT_TRUE(rules.SecondTakenAtStart(11));
}

TEST(BoosterStreakRules, BonusPanelOnReachingAThresholdOnceARun) {
  using Bonus = BoosterStreakRules::Bonus;
  const BoosterStreakRules rules;
  // A bonus is offered only when the streak equals its threshold and its flag is unset. At 6 the
  // first bonus is not made up for, even if it was never taken.
  EXPECT_EQ(rules.BonusToGrant(4, false, false), Bonus::None);
  EXPECT_EQ(rules.BonusToGrant(5, false, false), Bonus::First);
  EXPECT_EQ(rules.BonusToGrant(5, true, false), Bonus::None);
  EXPECT_EQ(rules.BonusToGrant(6, false, false), Bonus::None);
  EXPECT_EQ(rules.BonusToGrant(10, true, false), Bonus::Second);
  EXPECT_EQ(rules.BonusToGrant(10, true, true), Bonus::None);
}

TEST(BoosterStreakRules, TheWidgetsLookForAStreak) {
  const BoosterStreakRules rules;
  // The widget is still locked at the start level itself and opens at 21.
  const auto locked = rules.LookFor(20, 8);
  EXPECT_TRUE(locked.locked);

  const auto three = rules.LookFor(21, 3);
  EXPECT_FALSE(three.locked);
  EXPECT_TRUE(three.animateFill);
  // Fill is the streak over ten steps, 3 / 10. Unlit icons are dimmed to 0.05, not hidden.
  EXPECT_FLOAT_EQ(three.fill, 0.3f);
  EXPECT_FALSE(three.filledImage);
  EXPECT_FLOAT_EQ(three.firstIconAlpha, 0.05f);
  EXPECT_FLOAT_EQ(three.secondIconAlpha, 0.05f);
  EXPECT_EQ(three.litStars, 3);

  const auto five = rules.LookFor(30, 5);
  EXPECT_FLOAT_EQ(five.firstIconAlpha, 0.05f);  // lit only past the threshold; the bonus panel lights it

  const auto ten = rules.LookFor(30, 10);
  EXPECT_TRUE(ten.animateFill);
  EXPECT_FLOAT_EQ(ten.fill, 1.0f);
  EXPECT_TRUE(ten.filledImage);
  // The first icon is lit because 10 is past 5; the second stays dim because 10 only equals its
  // threshold.
  EXPECT_FLOAT_EQ(ten.firstIconAlpha, 1.0f);
  EXPECT_FLOAT_EQ(ten.secondIconAlpha, 0.05f);

  const auto twelve = rules.LookFor(30, 12);
  // Past the full bar there is nothing left to animate, and both icons are lit.
  EXPECT_FALSE(twelve.animateFill);
  EXPECT_TRUE(twelve.filledImage);
  EXPECT_FLOAT_EQ(twelve.firstIconAlpha, 1.0f);
  EXPECT_FLOAT_EQ(twelve.secondIconAlpha, 1.0f);
  EXPECT_GE(twelve.litStars, BoosterStreakRules::BarSteps);

  const auto none = rules.LookFor(30, 0);
  EXPECT_FALSE(none.animateFill);
  EXPECT_EQ(none.litStars, 0);
}

}  // namespace
}  // namespace progression
