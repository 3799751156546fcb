/*
 * Pins the hexagonal board's geometry and numbering. The coordinate tests cover hashing, byte
 * encoding, distance, world position and wrap-around; the lattice tests cover the nodes, centers,
 * lines, paths and keys built on them. Nodes, centers and lines are addressed by index, so a
 * change of creation order fails here even when the geometry is the same. The last test derives
 * the triangles beside each line from coordinates and compares them with the stored touches.
 */
#include "board/rules/Lattice.h"

#include "board/rules/HexCoordWire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

namespace board {
namespace {

std::vector<HexCoord> Coords(const Lattice& lattice, const std::vector<int>& nodes) {
  std::vector<HexCoord> coords;
  for (int n : nodes) coords.push_back(lattice.NodeCoord(n));
  return coords;
}

int Node(const Lattice& lattice, HexCoord c) { return lattice.FindNode(c).value(); }

TEST(HexCoord, HashTextAndValidity) {
  // The hash is q * 10000 + r * 100 + s: -30000 + 0 + 3 = -29997.
  EXPECT_EQ((HexCoord{-3, 0, 3}.Hash()), -29997);
  EXPECT_EQ((HexCoord{0, 0, 0}.Hash()), 0);
  EXPECT_EQ((HexCoord{1, -1, 0}.Hash()), 9900);
  EXPECT_EQ((HexCoord{-3, 0, 3}.ToString()), "(-3, 0, 3)");

  // An off-plane coordinate is kept as given; equality and hashing still work on it.
  const HexCoord odd{1, 1, 1};
  EXPECT_FALSE(odd.IsValid());
  EXPECT_EQ(odd, (HexCoord{1, 1, 1}));
  EXPECT_EQ(odd.Hash(), 10101);
  EXPECT_EQ(InvalidCoordWarning(odd),
            "Невалидные гексагональные координаты: 1, 1, 1. Сумма должна равняться 0.");
  // Large values wrap instead of overflowing.
  EXPECT_EQ((HexCoord{INT32_MAX, 0, 0}.Hash()),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(INT32_MAX) * 10000u));
}

TEST(HexCoord, TravelsAsTwelveLittleEndianBytes) {
  const auto bytes = EncodeHexCoord({-3, 1, 2});
  // -3 is fd ff ff ff in two's complement, lowest byte first; q, r and s follow one another in
  // four bytes each.
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 12>{0xfd, 0xff, 0xff, 0xff, 1, 0, 0, 0, 2, 0, 0, 0}));
  EXPECT_EQ(DecodeHexCoord(bytes), (HexCoord{-3, 1, 2}));
  // These components sum to 6, so the round trip shows that decoding does not demand an on-plane
  // coordinate.
  EXPECT_EQ(DecodeHexCoord(EncodeHexCoord({INT32_MIN, 7, INT32_MAX})), (HexCoord{INT32_MIN, 7, INT32_MAX}));
  EXPECT_FALSE(DecodeHexCoord(std::span(bytes).first(11)));
}

TEST(HexCoord, Distance) {
  struct Case {
    HexCoord a, b;
    int distance;
  };
  // Distance counts steps along a shared coordinate: (-3, 0, 3) and (1, 0, -1) share r = 0 and lie
  // 4 apart in q.
  const Case cases[] = {
      {{0, 0, 0}, {3, -3, 0}, 3}, {{0, 0, 0}, {2, -1, -1}, 0},  // no shared coordinate: on no common line
      {{0, 0, 0}, {0, 0, 0}, 0},  {{-3, 0, 3}, {-3, 3, 0}, 3}, {{-3, 0, 3}, {1, 0, -1}, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetHexDistance(c.a, c.b), c.distance) << c.a.ToString() << " " << c.b.ToString();
    EXPECT_EQ(GetHexDistance(c.b, c.a), c.distance);
  }
}

TEST(HexCoord, WorldPositionsAreRootThreeApart) {
  EXPECT_EQ(HexToWorld({0, 1, -1}), (Vec3{0.0f, 0.0f, 1.7320508f}));
  for (HexCoord n : GetNeighbors({0, 0, 0}))
    EXPECT_NEAR(Distance(HexToWorld({0, 0, 0}), HexToWorld(n)), std::sqrt(3.0f), 1e-5f);
}

TEST(HexCoord, NeighboursAtTheEdgeOfTheIntegerRangeWrapRound) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const auto neighbours = GetNeighbors({kMax, kMin, 1});
  // The step is (1, -1, 0), so q wraps from the maximum to the minimum and r the other way.
  EXPECT_EQ(neighbours[0], (HexCoord{kMin, kMax, 1}));
  EXPECT_EQ(neighbours[1], (HexCoord{kMin, kMin, 0}));
  EXPECT_EQ(neighbours[3], (HexCoord{kMax - 1, kMin + 1, 1}));
  EXPECT_EQ(neighbours[5], (HexCoord{kMax, kMax, 2}));
  EXPECT_FALSE(Lattice::Get(false).FindNode(neighbours[0]).has_value());
}

TEST(Lattice, NodesInInsertionOrder) {
  const Lattice& lattice = Lattice::Get(false);
  // Columns of constant q hold 4, 5, 6, 7, 6, 5 and 4 nodes, 37 in all; the first has indexes 0 to
  // 3, so q = -2 starts at 4.
  ASSERT_EQ(lattice.NodeCount(), 37);
  EXPECT_EQ(lattice.NodeCoord(0), (HexCoord{-3, 0, 3}));
  EXPECT_EQ(lattice.NodeName(0), "Node_-3_0_3");
  EXPECT_EQ(lattice.NodeCoord(1), (HexCoord{-3, 1, 2}));
  EXPECT_EQ(lattice.NodeCoord(4), (HexCoord{-2, -1, 3}));
  EXPECT_EQ(lattice.NodeCoord(36), (HexCoord{3, 0, -3}));
  EXPECT_EQ(lattice.NodeName(36), "Node_3_0_-3");
  for (int n = 0; n < lattice.NodeCount(); ++n) EXPECT_EQ(lattice.FindNode(lattice.NodeCoord(n)), n);
  EXPECT_FALSE(lattice.FindNode({4, -4, 0}));
  EXPECT_FALSE(lattice.FindNode({1, 1, 1}));
  // INT32_MIN twice sums to 0 when wrapped to 32 bits, so this one would pass a sum check done
  // that way.
  EXPECT_FALSE(lattice.FindNode({INT32_MIN, 0, INT32_MIN}));
}

TEST(Lattice, CornerHasThreeNeighboursOnBoard) {
  const Lattice& lattice = Lattice::Get(false);
  const auto neighbours = GetNeighbors({-3, 0, 3});
  // Of the six neighbours, two lie along the border and one points inward; the other three are off
  // the board.
  EXPECT_EQ(std::count_if(neighbours.begin(), neighbours.end(),
                          [&](HexCoord c) { return lattice.FindNode(c).has_value(); }),
            3);
}

TEST(Lattice, CentersInCreationOrder) {
  const Lattice& lattice = Lattice::Get(false);
  // A hexagon with three unit edges per side holds 6 * 3 * 3 = 54 unit triangles.
  ASSERT_EQ(lattice.CenterCount(), 54);
  const auto& first = lattice.CenterAt(0);
  EXPECT_EQ(first.name, "Center_0_0");
  EXPECT_EQ(Coords(lattice, {first.nodes[0], first.nodes[1], first.nodes[2]}),
            (std::vector<HexCoord>{{-3, 0, 3}, {-2, -1, 3}, {-2, 0, 2}}));
  const auto& last = lattice.CenterAt(53);
  EXPECT_EQ(last.name, "Center_31_1");
  EXPECT_EQ(Coords(lattice, {last.nodes[0], last.nodes[1], last.nodes[2]}),
            (std::vector<HexCoord>{{2, 0, -2}, {3, 0, -3}, {2, 1, -3}}));

  std::set<std::string> names;
  for (int c = 0; c < lattice.CenterCount(); ++c) {
    const auto& center = lattice.CenterAt(c);
    names.insert(center.name);
    const char k = center.name.back();
    EXPECT_TRUE(k == '0' || k == '1') << center.name;
    // Sides join the corners as (A, B), (B, C), (C, A).
    EXPECT_EQ(center.sides[1].a, center.nodes[1]);
    EXPECT_EQ(center.sides[2].b, center.nodes[0]);
  }
  EXPECT_EQ(names.size(), 54u);
}

TEST(Lattice, TrianglesPointBothWays) {
  const Lattice& lattice = Lattice::Get(false);
  // Center_0_0 has its lone corner (-3) on the smaller q; Center_0_1 (-3,0,3),(-2,0,2),(-3,1,2) the other
  // way.
  EXPECT_TRUE(lattice.CenterAt(0).isLeft);
  EXPECT_EQ(lattice.CenterAt(1).name, "Center_0_1");
  EXPECT_FALSE(lattice.CenterAt(1).isLeft);
  int left = 0;
  for (int c = 0; c < lattice.CenterCount(); ++c) left += lattice.CenterAt(c).isLeft;
  EXPECT_EQ(left, 27);
}

TEST(Lattice, LegalLinesInListOrder) {
  const Lattice& lattice = Lattice::Get(false);
  // A row of n nodes holds n - 3 lines of four nodes, so the seven rows of one direction give 1 +
  // 2 + 3 + 4 + 3 + 2 + 1 = 16 and the three directions 48.
  ASSERT_EQ(lattice.LineCount(), 48);
  const std::vector<std::pair<HexCoord, HexCoord>> firstLines{
      {{-3, 0, 3}, {-3, 3, 0}}, {{-3, 0, 3}, {0, -3, 3}}, {{-3, 0, 3}, {0, 0, 0}}};
  for (std::size_t i = 0; i < firstLines.size(); ++i) {
    const auto& line = lattice.LineAt(static_cast<int>(i));
    EXPECT_EQ(lattice.NodeCoord(line.first), firstLines[i].first);
    EXPECT_EQ(lattice.NodeCoord(line.second), firstLines[i].second);
  }
  const Lattice& longLines = Lattice::Get(true);
  // Lines of five nodes add 9 per direction, 27 in all, to the 48.
  ASSERT_EQ(longLines.LineCount(), 75);
  // The long list interleaves distance-4 lines in node order.
  EXPECT_EQ(longLines.NodeCoord(longLines.LineAt(2).second), (HexCoord{0, 0, 0}));
  EXPECT_EQ(longLines.NodeCoord(longLines.LineAt(3).first), (HexCoord{-3, 0, 3}));
  EXPECT_EQ(longLines.NodeCoord(longLines.LineAt(3).second), (HexCoord{1, 0, -1}));
  // pathLength counts nodes, so a distance of 4 gives 5.
  EXPECT_EQ(longLines.LineAt(3).pathLength, 5);
  EXPECT_EQ(lattice.LineName(0), "Line_(-3, 0, 3)_(-3, 3, 0)");
  for (int i = 0; i < lattice.LineCount(); ++i) {
    const auto& line = lattice.LineAt(i);
    // Each line is stored from lower to higher node index, yet must be found from either end.
    EXPECT_LT(line.first, line.second);
    EXPECT_EQ(lattice.FindLine(line.first, line.second), i);
    EXPECT_EQ(lattice.FindLine(line.second, line.first), i);
  }
}

TEST(Lattice, PathsRunAlongTheLine) {
  const Lattice& lattice = Lattice::Get(false);
  const auto path = [&](HexCoord a, HexCoord b) {
    return Coords(lattice, lattice.GetPathBetweenNodes(Node(lattice, a), Node(lattice, b)));
  };
  EXPECT_EQ(path({-3, 0, 3}, {-3, 3, 0}),
            (std::vector<HexCoord>{{-3, 0, 3}, {-3, 1, 2}, {-3, 2, 1}, {-3, 3, 0}}));
  // The path starts at the first argument even when the stored line runs the other way.
  EXPECT_EQ(path({0, 0, 0}, {-3, 3, 0}),
            (std::vector<HexCoord>{{0, 0, 0}, {-1, 1, 0}, {-2, 2, 0}, {-3, 3, 0}}));
  // The path does not depend on the legal lines: this one is too long for the short list but still
  // gives its five nodes.
  EXPECT_EQ(path({-3, 0, 3}, {1, 0, -1}).size(), 5u);
  // Two nodes on no common line: just the ends.
  EXPECT_EQ(path({0, 0, 0}, {2, -1, -1}), (std::vector<HexCoord>{{0, 0, 0}, {2, -1, -1}}));
}

TEST(Lattice, LineKeysPutTheSmallerHashFirst) {
  EXPECT_EQ(GetLineKey({-3, 0, 3}, {-3, 3, 0}), "(-3, 0, 3)_(-3, 3, 0)");
  EXPECT_EQ(GetLineKey({-3, 3, 0}, {-3, 0, 3}), "(-3, 0, 3)_(-3, 3, 0)");
  // The origin hashes to 0 and (1, -1, 0) to 9900, so the origin leads although it was passed
  // second.
  EXPECT_EQ(GetLineKey({1, -1, 0}, {0, 0, 0}), "(0, 0, 0)_(1, -1, 0)");
  EXPECT_EQ(Lattice::Get(false).LineAt(0).key, "(-3, 0, 3)_(-3, 3, 0)");
}

TEST(Lattice, LinesTouchCentersAlongTheirPath) {
  const Lattice& lattice = Lattice::Get(false);
  // Every unit segment is a side of the unit triangles on its two flanks: the
  // third corner is the segment turned by 60 degrees either way about its
  // start. Those that lie on the board are the centers the line touches.
  const auto onBoard = [](HexCoord c) {
    return std::max({std::abs(c.q), std::abs(c.r), std::abs(c.s)}) <= 3;
  };
  // Corners go into a set so that triangles compare equal whatever order their corners are stored
  // in.
  const auto corners = [&](int center) {
    std::set<std::tuple<int, int, int>> set;
    for (int node : lattice.CenterAt(center).nodes) {
      const HexCoord c = lattice.NodeCoord(node);
      set.insert({c.q, c.r, c.s});
    }
    return set;
  };
  for (int i = 0; i < lattice.LineCount(); ++i) {
    const auto& line = lattice.LineAt(i);
    ASSERT_EQ(line.pathLength, 4);
    // A multiset keeps repeats, so a center listed twice by a line would show as a mismatch.
    std::multiset<std::set<std::tuple<int, int, int>>> expected;
    for (int k = 0; k + 1 < line.pathLength; ++k) {
      const HexCoord a = lattice.NodeCoord(line.path[k]);
      const HexCoord b = lattice.NodeCoord(line.path[k + 1]);
      const HexCoord d{b.q - a.q, b.r - a.r, b.s - a.s};
      // For d = (1, -1, 0) the two turns are (0, -1, 1) and (1, 0, -1), the neighbours of the
      // start on either side of the segment.
      for (const HexCoord turned : {HexCoord{-d.s, -d.q, -d.r}, HexCoord{-d.r, -d.s, -d.q}}) {
        const HexCoord c{a.q + turned.q, a.r + turned.r, a.s + turned.s};
        if (onBoard(c)) expected.insert({{a.q, a.r, a.s}, {b.q, b.r, b.s}, {c.q, c.r, c.s}});
      }
    }
    std::multiset<std::set<std::tuple<int, int, int>>> touched;
    for (int t = 0; t < line.touchCount; ++t) touched.insert(corners(line.touches[t].center));
    EXPECT_EQ(line.touchCount, static_cast<int>(expected.size())) << line.key;
    EXPECT_EQ(touched, expected) << line.key;
  }
  // The first line runs along the border: one triangle per segment, in path order.
  const auto& border = lattice.LineAt(0);
  ASSERT_EQ(border.touchCount, 3);
  for (int t = 0; t < 3; ++t) {
    const auto& center = lattice.CenterAt(border.touches[t].center);
    // The position of the lowest set bit is the side's index: a sideBit of 4 gives side 2.
    const int side = std::countr_zero(border.touches[t].sideBit);
    // Sorted because a side may run against the path; the pair of ints copies the values, as
    // minmax returns references.
    const std::pair<int, int> ends = std::minmax<int>(center.sides[side].a, center.sides[side].b);
    const std::pair<int, int> segment = std::minmax<int>(border.path[t], border.path[t + 1]);
    EXPECT_EQ(ends, segment);
  }
}

}  // namespace
}  // namespace board
