#include "board/rules/PotentialTriangle.h"

#include <gtest/gtest.h>

#include "board/rules/Lattice.h"

namespace board {
namespace {

TEST(PotentialTriangle, EdgeKeysIgnoreDirection) {
  EXPECT_EQ(PotentialTriangle::GetEdgeKey({1, -1, 0}, {0, 0, 0}), "(0, 0, 0)_(1, -1, 0)");
  const Lattice& lattice = Lattice::Get(false);
  for (int a = 0; a < lattice.NodeCount(); ++a)
    for (int b = a + 1; b < lattice.NodeCount(); ++b)
      EXPECT_EQ(PotentialTriangle::GetEdgeKey(lattice.NodeCoord(a), lattice.NodeCoord(b)),
                PotentialTriangle::GetEdgeKey(lattice.NodeCoord(b), lattice.NodeCoord(a)));
}

TEST(PotentialTriangle, SharedEdgesCompleteBothTriangles) {
  const HexCoord o{0, 0, 0}, a{1, -1, 0}, b{1, 0, -1}, c{0, 1, -1};
  const PotentialTriangle first(o, a, b), second(o, b, c);
  std::map<std::string, bool> edges;
  EXPECT_FALSE(first.MarkEdgeAndCheckCompletion(o, a, edges));
  EXPECT_FALSE(first.MarkEdgeAndCheckCompletion(a, b, edges));
  EXPECT_FALSE(second.MarkEdgeAndCheckCompletion(b, c, edges));
  EXPECT_FALSE(second.MarkEdgeAndCheckCompletion(c, o, edges));
  // Not one of its own: false and the map stays as it is.
  EXPECT_FALSE(first.MarkEdgeAndCheckCompletion(b, c, edges));
  EXPECT_EQ(edges.size(), 4u);
  // An edge of neither triangle is not recorded at all.
  const HexCoord far{-1, 1, 0};
  EXPECT_FALSE(first.MarkEdgeAndCheckCompletion(c, far, edges));
  EXPECT_EQ(edges.count(PotentialTriangle::GetEdgeKey(c, far)), 0u);
  EXPECT_EQ(edges.size(), 4u);
  // The shared edge completes the first; the second sees it already recorded.
  EXPECT_TRUE(first.MarkEdgeAndCheckCompletion(b, o, edges));
  EXPECT_TRUE(second.MarkEdgeAndCheckCompletion(o, c, edges));
}

TEST(PotentialTriangle, CenterIsTheMeanOfItsCorners) {
  const PotentialTriangle t({-3, 0, 3}, {-2, -1, 3}, {-2, 0, 2});
  const Vec3 p = t.GetCenterPosition();
  EXPECT_FLOAT_EQ(p.x, (-4.5f - 3.0f - 3.0f) / 3.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
}

}  // namespace
}  // namespace board
