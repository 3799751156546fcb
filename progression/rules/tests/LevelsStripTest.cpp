/*
 * Checks the strip of badges that LevelsStrip builds around a level: which levels it shows, their
 * states and positions, and the pulse of the active badge. The first window holds levels 1 to 3;
 * later ones hold five levels and end on a boss level.
 */
#include <gtest/gtest.h>

#include <vector>

#include "progression/rules/LevelsStrip.h"

namespace progression {
namespace {

// Reduces a strip to its level numbers so that a whole window can be compared in one expectation.
std::vector<int> Levels(const LevelsStrip& strip) {
  std::vector<int> levels;
  for (const auto& badge : strip.badges) levels.push_back(badge.level);
  return levels;
}

TEST(LevelsStrip, WindowsEndOnTheNextBossLevel) {
  struct Case {
    int level;
    std::vector<int> shown;
    bool hasFinal;
  };
  // Level 9 comes right after boss 8, so it opens the window 9 to 13. Level 0 falls back to the
  // first window.
  const Case cases[] = {
      {1, {1, 2, 3}, false},
      {3, {1, 2, 3}, false},
      {4, {4, 5, 6, 7, 8}, true},
      {8, {4, 5, 6, 7, 8}, true},
      {9, {9, 10, 11, 12, 13}, true},
      {13, {9, 10, 11, 12, 13}, true},
      {14, {14, 15, 16, 17, 18}, true},
      {0, {1, 2, 3}, false},
  };
  for (const Case& c : cases) {
    const LevelsStrip strip = LevelsStrip::For(c.level);
    EXPECT_EQ(Levels(strip), c.shown) << c.level;
    EXPECT_EQ(strip.badges.back().final, c.hasFinal) << c.level;
    // Writing i + 1 < size keeps the unsigned arithmetic from wrapping, as size - 1 would on an
    // empty list.
    for (std::size_t i = 0; i + 1 < strip.badges.size(); ++i) EXPECT_FALSE(strip.badges[i].final);
  }
}

TEST(LevelsStrip, BadgesOfTheWindowBeforeTheLevelAreCompleteAndItsOwnIsActive) {
  const LevelsStrip level3 = LevelsStrip::For(3);
  EXPECT_TRUE(level3.badges[0].complete);
  EXPECT_TRUE(level3.badges[1].complete);
  EXPECT_FALSE(level3.badges[2].complete);
  EXPECT_TRUE(level3.badges[2].active);
  EXPECT_FALSE(level3.badges[0].active);

  const LevelsStrip level8 = LevelsStrip::For(8);
  EXPECT_TRUE(level8.badges[4].final);
  EXPECT_TRUE(level8.badges[4].active);

  const LevelsStrip level11 = LevelsStrip::For(11);
  // A connector is complete once the level at its right end is reached, so five badges give four
  // flags.
  std::vector<bool> complete;
  for (const auto& c : level11.connectors) complete.push_back(c.complete);
  EXPECT_EQ(complete, (std::vector<bool>{true, true, false, false}));  // 10 and 11 reached, 12 and 13 not
}

TEST(LevelsStrip, BadgesAreCentredAndConnectorsSitBetween) {
  const LevelsStrip five = LevelsStrip::For(6);
  std::vector<float> x;
  for (const auto& badge : five.badges) x.push_back(badge.x);
  // Badges stand 150 apart around 0, so the first of five is at -2 * 150 = -300. These values are
  // exact in float, which is why plain equality works.
  EXPECT_EQ(x, (std::vector<float>{-300, -150, 0, 150, 300}));
  std::vector<float> between;
  for (const auto& connector : five.connectors) between.push_back(connector.x);
  EXPECT_EQ(between, (std::vector<float>{-225, -75, 75, 225}));

  const LevelsStrip three = LevelsStrip::For(2);
  EXPECT_FLOAT_EQ(three.badges[0].x, -150);
  EXPECT_FLOAT_EQ(three.badges[2].x, 150);
  EXPECT_EQ(three.connectors.size(), 2u);
}

TEST(LevelsStrip, BossLevels) {
  for (int level : {8, 13, 18, 103}) EXPECT_TRUE(LevelsStrip::IsBossLevel(level)) << level;
  // Boss levels leave 3 when divided by 5 but begin at 8, so 3 closes the first window without
  // being one.
  for (int level : {3, -2, 7, 9, 12, 100}) EXPECT_FALSE(LevelsStrip::IsBossLevel(level)) << level;
}

TEST(LevelsStrip, TheActiveBadgePulsesTwiceASecond) {
  EXPECT_FLOAT_EQ(LevelsStrip::Pulse(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(LevelsStrip::Pulse(0.25f), 1.1f);
  EXPECT_NEAR(LevelsStrip::Pulse(0.5f), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(LevelsStrip::Pulse(0.75f), 1.1f);
  // The values fit 1 + 0.1 * |sin(2 * pi * t)|: at 0.125 s the angle is 45 degrees, with sine
  // 0.7071. The absolute value is what gives two peaks a second, at 0.25 and 0.75.
  EXPECT_FLOAT_EQ(LevelsStrip::Pulse(0.125f), 1.0f + 0.1f * 0.70710678f);
}

}  // namespace
}  // namespace progression
