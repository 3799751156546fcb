#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "economy/rules/MoneyRoomGrid.h"

namespace economy {
namespace {

// A small generator of its own, so the layouts do not depend on the engine's.
struct Lcg {
  std::uint32_t state = 12345;
  int operator()(int low, int high) {
    state = state * 1664525u + 1013904223u;
    return low + static_cast<int>((state >> 8) % static_cast<std::uint32_t>(high - low));
  }
};

MoneyRoomGrid::Draw Draws(Lcg& lcg) {
  return [&lcg](int low, int high) { return lcg(low, high); };
}

LevelDimensions Dims(int w, int h, int l, int dimI = 0) { return {w, h, l, 1000, dimI}; }

int Fill(MoneyRoomGrid& grid, const MoneyRoomGrid::Draw& draw, int packs) {
  int added = 0;
  grid.BeginRun();
  while (added < packs && grid.AddPack(draw)) ++added;
  return added;
}

TEST(MoneyRoomGrid, TheFirstPackOfANewRoomLandsInTheCorner) {
  for (std::uint32_t seed : {1u, 7u, 99u, 4242u}) {
    Lcg lcg{seed};
    MoneyRoomGrid grid;
    grid.Reset(Dims(5, 4, 3));
    grid.BeginRun();
    const auto cell = grid.AddPack(Draws(lcg));
    ASSERT_TRUE(cell);
    EXPECT_EQ(*cell, (GridCell{0, 0})) << seed;
  }
}

TEST(MoneyRoomGrid, TheNextPacksClimbTheStaircaseFromTheCorner) {
  // After (0, 0) holds one pack, a cell may take a pack only while x + z +
  // its count is below 2: (0, 0), (0, 1) and (1, 0), in any order.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Lcg lcg{seed};
    MoneyRoomGrid grid;
    grid.Reset(Dims(3, 3, 3));
    ASSERT_EQ(Fill(grid, Draws(lcg), 4), 4);
    EXPECT_EQ(grid.Count(0, 0), 2);
    EXPECT_EQ(grid.Count(0, 1), 1);
    EXPECT_EQ(grid.Count(1, 0), 1);
    EXPECT_EQ(grid.Count(1, 1), 0);
  }
}

TEST(MoneyRoomGrid, NoColumnGrowsPastItsHeightAndAFullBoxTakesNoMore) {
  Lcg lcg;
  MoneyRoomGrid grid;
  grid.Reset(Dims(4, 3, 5));
  EXPECT_EQ(Fill(grid, Draws(lcg), 1000), 60);
  EXPECT_EQ(grid.usedCells(), 60);
  EXPECT_FLOAT_EQ(grid.FillRatio(), 1.0f);
  for (int x = 0; x < 4; ++x) {
    for (int z = 0; z < 5; ++z) EXPECT_EQ(grid.Count(x, z), 3);
  }
  grid.BeginRun();
  EXPECT_FALSE(grid.AddPack(Draws(lcg)));
}

TEST(MoneyRoomGrid, EveryPackStaysWithinTheColumnsHeightWhileFilling) {
  Lcg lcg;
  MoneyRoomGrid grid;
  grid.Reset(Dims(6, 2, 4));
  for (int run = 0; run < 12; ++run) {
    Fill(grid, Draws(lcg), 4);
    for (int x = 0; x < 6; ++x) {
      for (int z = 0; z < 4; ++z) ASSERT_LE(grid.Count(x, z), 2);
    }
  }
  EXPECT_EQ(grid.usedCells(), 48);
}

TEST(MoneyRoomGrid, TheBlockOfTheLevelBelowFillsFirst) {
  Lcg lcg;
  MoneyRoomGrid grid;
  grid.Reset(Dims(2, 2, 2));
  ASSERT_EQ(Fill(grid, Draws(lcg), 3), 3);  // the block below is not full
  grid.MoveToLevel(Dims(4, 3, 3, 1), Dims(2, 2, 2));
  EXPECT_EQ(grid.usedCells(), 3);
  EXPECT_EQ(grid.level(), 1);
  // Five more packs finish the old 2 x 2 x 2 block before anything else.
  ASSERT_EQ(Fill(grid, Draws(lcg), 5), 5);
  for (int x = 0; x < 2; ++x) {
    for (int z = 0; z < 2; ++z) EXPECT_EQ(grid.Count(x, z), 2);
  }
  for (int x = 0; x < 4; ++x) {
    for (int z = 0; z < 3; ++z) {
      if (x >= 2 || z >= 2) {
        EXPECT_EQ(grid.Count(x, z), 0);
      }
    }
  }
}

TEST(MoneyRoomGrid, MovingToALevelKeepsTheSharedBlock) {
  Lcg lcg;
  MoneyRoomGrid grid;
  grid.Reset(Dims(2, 2, 2));
  Fill(grid, Draws(lcg), 8);
  grid.MoveToLevel(Dims(3, 3, 2, 1), Dims(2, 2, 2));
  EXPECT_EQ(grid.w(), 3);
  EXPECT_EQ(grid.l(), 2);
  EXPECT_EQ(grid.h(), 3);
  EXPECT_EQ(grid.usedCells(), 8);
  EXPECT_EQ(grid.Count(1, 1), 2);
  EXPECT_EQ(grid.Count(2, 1), 0);
  EXPECT_EQ(std::make_tuple(grid.w2(), grid.h2(), grid.l2()), std::make_tuple(2, 2, 2));
}

TEST(MoneyRoomGrid, ShuffleDrawsEachSwapFromTheCandidatesSoFar) {
  std::vector<std::pair<int, int>> calls;
  const MoneyRoomGrid::Draw record = [&calls](int low, int high) {
    calls.emplace_back(low, high);
    return high - 1;
  };
  MoneyRoomGrid grid;
  grid.Reset(Dims(3, 3, 3));
  grid.BeginRun();
  grid.AddPack(record);  // one candidate: the corner
  grid.AddPack(record);  // three candidates
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 1}, {0, 2}, {0, 3}};
  EXPECT_EQ(calls, expected);
}

TEST(MoneyRoomGrid, CarryKeepsValuesOfTheSharedBlockOnly) {
  // 2 x 3 grid, index x * 3 + z.
  const std::vector<int> old = {1, 2, 3, 4, 5, 6};
  const std::vector<int> wider = MoneyRoomGrid::Carry(old, 2, 3, 3, 2);
  EXPECT_EQ(wider, (std::vector<int>{1, 2, 4, 5, 0, 0}));
}

}  // namespace
}  // namespace economy
