/*
 * Drives HandDecoration with a ScriptedRandom, which is given a list of draws and records the
 * range of each request, so both the rings and the order of the random calls are checked. The
 * expected order is every spot draw first, then metal and gem for each distinct spot. Adding or
 * moving a draw shifts the later values onto the wrong ring and breaks the comparison.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "progression/rules/HandDecoration.h"
#include "progression/rules/tests/ScriptedRandom.h"

namespace progression {
namespace {

using Placed = HandDecoration::Placed;
using testing::ScriptedRandom;

TEST(HandDecoration, SeedIsTwoHundredAndOneAtLevelTwoElseTheLevel) {
  EXPECT_EQ(HandDecoration::Seed(2), 201);
  for (int level : {1, 3, 11, 40}) EXPECT_EQ(HandDecoration::Seed(level), level);
}

TEST(HandDecoration, LevelOneWearsNoRingAndDrawsNothing) {
  ScriptedRandom random({});
  EXPECT_TRUE(HandDecoration::ByLevel(1, 5, random).empty());
  EXPECT_TRUE(random.ranges.empty());
}

TEST(HandDecoration, SpotDrawsGrowWithTheLevelAndARepeatedSpotIsKeptOnce) {
  // Draw counts: 1 at level 2, 2 at 3 to 5, 3 at 6 to 8, 4 at 9 to 11, 5 from 12.
  const struct {
    int level;
    int draws;
  } cases[] = {{2, 1}, {3, 2}, {5, 2}, {6, 3}, {8, 3}, {9, 4}, {11, 4}, {12, 5}, {30, 5}};
  for (const auto& c : cases) {
    // Every spot draw gives spot 3: one ring only, whatever the count.
    std::vector<int> draws(static_cast<std::size_t>(c.draws), 3);
    // One metal and one gem are enough whatever the count, because the repeated spots collapse
    // into a single ring. At level 12 the script is five 3s, then 1 and 0.
    draws.insert(draws.end(), {1, 0});
    ScriptedRandom random(draws);
    const std::vector<Placed> rings = HandDecoration::ByLevel(c.level, 5, random);
    ASSERT_EQ(rings.size(), 1u) << c.level;
    EXPECT_EQ(rings[0], (Placed{3, {1, 0}})) << c.level;
    EXPECT_TRUE(random.Spent()) << c.level;
    for (int i = 0; i < c.draws; ++i)
      EXPECT_EQ(random.ranges[static_cast<std::size_t>(i)], std::make_pair(0, 5));
  }
}

TEST(HandDecoration, KeptSpotsGetMetalThenGemInDrawingOrderWithAThirdGemFromLevelEleven) {
  // Level 6: three spot draws (4, 1, 4), then metal and gem for spot 4, then for spot 1.
  ScriptedRandom low({4, 1, 4, 1, 1, 0, 1});
  EXPECT_EQ(HandDecoration::ByLevel(6, 5, low), (std::vector<Placed>{{4, {1, 1}}, {1, {0, 1}}}));
  EXPECT_EQ(low.ranges[3], std::make_pair(0, 2));
  EXPECT_EQ(low.ranges[4], std::make_pair(0, 2));
  ScriptedRandom high({0, 2, 1, 3, 0, 2, 1, 1, 0, 0, 1, 2});
  EXPECT_EQ(HandDecoration::ByLevel(11, 5, high),
            (std::vector<Placed>{{0, {0, 2}}, {2, {1, 1}}, {1, {0, 0}}, {3, {1, 2}}}));
  // Index 5 is the first gem request: the four spot draws take 0 to 3 and the first metal takes 4.
  // The upper bound is exclusive.
  EXPECT_EQ(high.ranges[5], std::make_pair(0, 3)) << "gems from {0, 1, 2} at level 11";
}

TEST(HandDecoration, OpponentsWearTheSecondSkinOnLevelsThreeEightAndTwelveOfEveryFifteen) {
  for (int level : {3, 8, 12, 18, 23, 27, 33}) EXPECT_EQ(HandDecoration::SkinIndexOnLevel(level), 1) << level;
  // -3 plus 15 is 12, so wrapping negative levels into the cycle would give 1 here instead of 0.
  for (int level : {1, 2, 4, 15, 30, 0, -3}) EXPECT_EQ(HandDecoration::SkinIndexOnLevel(level), 0) << level;
}

}  // namespace
}  // namespace progression
