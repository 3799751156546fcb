/*
 * Checks two placement calculations: elements spaced around a circle and icons stacked in
 * tree-shaped rows. Most tree tests pass their own jitter function to get exact positions, while
 * one leaves it out and seeds the shared engine generator instead. The row plan may have more room
 * than there are icons, so the plan and the filled rows are tested separately.
 */
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "shell/utilities/CirclePlacement.h"
#include "shell/utilities/TreeLayout.h"

namespace shell {
namespace {

TEST(CircleLayout, FourElementsSitOnTheAxesFacingOutward) {
  const float r = 100;
  // Angles are in degrees from the positive x axis towards positive y, so element i of 4 sits at i
  // * 90.
  const struct { float x, y, angle; } expected[] = {{r, 0, 0}, {0, r, 90}, {-r, 0, 180}, {0, -r, 270}};
  for (int i = 0; i < 4; ++i) {
    const CirclePlacement p = CirclePlacement::For(i, 4, r, 0);
    EXPECT_NEAR(p.x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(p.y, expected[i].y, 1e-3f) << i;
    EXPECT_FLOAT_EQ(p.angle, expected[i].angle) << i;
  }
}

TEST(CircleLayout, StartAngleTurnsTheWholeRing) {
  const CirclePlacement p = CirclePlacement::For(0, 3, 50, 90);
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.y, 50, 1e-3f);
  // The start angle is added to the element's share of the ring: 90 + 360 / 3 = 210.
  EXPECT_FLOAT_EQ(CirclePlacement::For(1, 3, 50, 90).angle, 210);
}

TreeLayout::Point NoJitter() { return {}; }

TEST(TreeLayout, PlannedRowWidthsForTenIcons) {
  // rows = ceil(sqrt(10) * 1.5) = 5, widest row 2, widest width 4; 2.5 rounds to the even 2.
  EXPECT_EQ(TreeLayout::PlanRowWidths(10, 3, 0.4f), (std::vector<int>{1, 2, 4, 4, 3}));
}

TEST(TreeLayout, TenIconsFillTheFirstFourRows) {
  const auto points = TreeLayout::GetTreePositions(10, 2, 3, 3, 0.4f, NoJitter);
  ASSERT_EQ(points.size(), 10u);
  std::vector<int> perRow(5, 0);
  // Rows are 3 apart in y. Adding 0.5 rounds to the nearest row, so a y slightly under 3 still
  // counts as row 1.
  for (const auto& p : points) ++perRow[static_cast<std::size_t>(p.y / 3 + 0.5f)];
  // The plan 1, 2, 4, 4, 3 has room for 14. After 1 + 2 + 4 icons only 3 are left for the fourth
  // row, and the fifth stays empty.
  EXPECT_EQ(perRow, (std::vector<int>{1, 2, 4, 3, 0}));
  // Rows are centred on x = 0 and xStep apart.
  EXPECT_FLOAT_EQ(points[1].x, -1);
  // With a step of 2, the row of two sits at -1 and 1 and the row of four runs from -3 to 3.
  EXPECT_FLOAT_EQ(points[2].x, 1);
  EXPECT_FLOAT_EQ(points[3].x, -3);
  EXPECT_FLOAT_EQ(points[6].x, 3);
}

TEST(TreeLayout, ZeroAndOneIcon) {
  EXPECT_TRUE(TreeLayout::GetTreePositions(0, 1, 1, 3, 0.4f, NoJitter).empty());
  // Both steps are 10, yet the offset of 1 ends up as 0.1: jitter is scaled by a fixed tenth, not
  // by the step.
  const auto one = TreeLayout::GetTreePositions(1, 10, 10, 3, 0.4f, [] { return TreeLayout::Point{1, -1}; });
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].x, 0.1f, 1e-6f);
  EXPECT_NEAR(one[0].y, -0.1f, 1e-6f);
}

TEST(TreeLayout, SharedGeneratorJittersEachIconByATenthAtMost) {
  const auto grid = TreeLayout::GetTreePositions(10, 2, 3, 3, 0.4f, NoJitter);
  engine::Random::InitState(7);
  const auto jittered = TreeLayout::GetTreePositions(10, 2, 3, 3, 0.4f);
  ASSERT_EQ(jittered.size(), grid.size());
  bool moved = false;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const float dx = jittered[i].x - grid[i].x;
    const float dy = jittered[i].y - grid[i].y;
    // Compares squared distances, so the limit is a circle of radius 0.1; the small extra allows
    // for float rounding.
    EXPECT_LE(dx * dx + dy * dy, 0.1f * 0.1f + 1e-6f) << i;
    // Without this flag a layout with no jitter at all would pass the limit above.
    moved = moved || dx != 0 || dy != 0;
  }
  EXPECT_TRUE(moved);
  // Same seed, same layout.
  engine::Random::InitState(7);
  const auto again = TreeLayout::GetTreePositions(10, 2, 3, 3, 0.4f);
  for (std::size_t i = 0; i < grid.size(); ++i) EXPECT_FLOAT_EQ(again[i].x, jittered[i].x) << i;
}

TEST(TreeLayout, AlwaysExactlyTheRequestedCount) {
  for (int total : {2, 3, 7, 25, 100}) {
    EXPECT_EQ(TreeLayout::GetTreePositions(total, 1, 1, 3, 0.4f, NoJitter).size(),
              static_cast<std::size_t>(total));
  }
  // A top narrower than the plan can still hold: the last icons stack on the last one.
  const auto crowded = TreeLayout::GetTreePositions(9, 1, 1, 0, 0.0f, [] { return TreeLayout::Point{1, 0}; });
  EXPECT_EQ(crowded.size(), 9u);
}

}  // namespace
}  // namespace shell
