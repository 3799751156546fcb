#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "economy/rules/MoneyRoomLevels.h"

namespace economy {
namespace {

// Two levels: 2 x 2 x 2 packs of 1,000, then 4 x 2 x 2 packs of 2,000.
// Level 0 holds 8 x 1,000 = 8,000; level 1 adds (16 - 8) x 2,000 = 16,000.
MoneyRoomLevels TwoLevels() { return MoneyRoomLevels({{2, 2, 2, 1.0f, 1000}, {4, 2, 2, 1.5f, 2000}}); }

TEST(MoneyRoomLevels, CapacityAddsEachLevelsNewPacksAtItsPackSize) {
  const MoneyRoomLevels levels = TwoLevels();
  EXPECT_EQ(levels.GetCumulativeCapacity(-1), 0);
  EXPECT_EQ(levels.GetCumulativeCapacity(0), 8'000);
  EXPECT_EQ(levels.GetCumulativeCapacity(1), 24'000);
  EXPECT_EQ(levels.GetCumulativeCapacity(7), 24'000);  // clamped to the last row
}

TEST(MoneyRoomLevels, AnAmountBelongsToTheFirstLevelWhoseCapacityIsAboveIt) {
  const MoneyRoomLevels levels = TwoLevels();
  const struct {
    std::int64_t amount;
    int level;
  } cases[] = {{0, 0}, {7'999, 0}, {8'000, 1}, {23'999, 1}, {24'000, 1}, {5'000'000'000'000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    const LevelDimensions d = levels.ResolveDimensions(c.amount);
    EXPECT_EQ(d.dimI, c.level);
    EXPECT_EQ(d.w, c.level == 0 ? 2 : 4);
    EXPECT_EQ(d.packSize, c.level == 0 ? 1000 : 2000);
  }
}

TEST(MoneyRoomLevels, RowsAreReadClampedAndAPackHoldsAtLeastOne) {
  const MoneyRoomLevels levels({{1, 1, 1, 1.0f, 0}, {2, 1, 1, 2.0f, -5}, {3, 3, 3, 3.0f, 10}});
  EXPECT_EQ(levels.GetDimensionsForLevel(0).packSize, 1);
  EXPECT_EQ(levels.GetDimensionsForLevel(1).packSize, 1);
  // The capacity takes the sizes as written: 1 x 0 + 1 x -5 + 25 x 10.
  EXPECT_EQ(levels.GetCumulativeCapacity(2), 245);
  EXPECT_EQ(levels.GetDimensionsForLevel(-3).dimI, 0);
  EXPECT_EQ(levels.GetDimensionsForLevel(9).dimI, 2);
  EXPECT_FLOAT_EQ(levels.GetCameraScale(-1), 1.0f);
  EXPECT_FLOAT_EQ(levels.GetCameraScale(1), 2.0f);
  EXPECT_FLOAT_EQ(levels.GetCameraScale(40), 3.0f);
}

TEST(MoneyRoomLevels, AnEmptyTableStillHasOneLevel) {
  const MoneyRoomLevels levels({});
  EXPECT_EQ(levels.Count(), 1);
  EXPECT_EQ(levels.ResolveDimensions(1'000'000).dimI, 0);
}

TEST(MoneyRoomLevels, ACellTakesTheLookOfTheFirstLevelWhoseFootprintHoldsIt) {
  const MoneyRoomLevels levels({{2, 2, 1, 1, 1}, {4, 2, 1, 1, 1}, {4, 4, 1, 1, 1}});
  const struct {
    int x, z, zone;
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {0, 2, 2}, {3, 3, 2}, {9, 9, 2}};
  for (const auto& c : cases) EXPECT_EQ(levels.ZoneOf(c.x, c.z), c.zone) << c.x << "," << c.z;
}

TEST(MoneyRoomLevels, PacksFollowTheAmountNotTheStepsToIt) {
  const MoneyRoomLevels levels = TwoLevels();
  const struct {
    int level;
    std::int64_t amount;
    std::int64_t packs;
  } cases[] = {
      {0, 0, 0},     {0, 999, 0},    {0, 2'500, 2},   {0, 8'000, 8}, {0, 60'000, 60}, {1, 8'000, 8},
      {1, 9'999, 8}, {1, 10'000, 9}, {1, 24'000, 16}, {0, -300, 0},  {1, 5'000, 5},  // an amount the level
                                                                                     // below holds is counted
                                                                                     // there
  };
  for (const auto& c : cases) {
    EXPECT_EQ(levels.PacksFor(c.level, c.amount), c.packs) << c.level << " " << c.amount;
  }
}

}  // namespace
}  // namespace economy
