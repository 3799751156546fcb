/*
 * Builds the hexagonal board for a rope length and answers lookups on it. Construction has a fixed
 * order because each stage reads the one before: nodes with their reverse index, then triangle
 * centers found through neighbour lookups, then lines that record the centers they border. Nodes,
 * centers and lines refer to one another by index, so changing the order of a generating loop
 * renumbers them.
 */
#include "board/rules/Lattice.h"

#include <algorithm>
#include <cassert>

namespace board {

namespace {

constexpr int kSpan = 2 * Lattice::kHexRadius + 1;

bool IsLeftTriangle(const std::array<HexCoord, 3>& corners) {
  // Two corners share q and the lone one differs by one; the triangle is left
  // when the lone corner has the smaller q.
  int sameCount = 0;
  // Holds the q that differs from the first corner's, whichever of the two groups is the lone one.
  std::int32_t otherQ = 0;
  for (const HexCoord& c : corners) {
    if (c.q == corners[0].q)
      ++sameCount;
    else
      otherQ = c.q;
  }
  const int otherCount = 3 - sameCount;
  // The first branch is taken when corner 0 is the lone one: q values 0, 1, 1 give 0 < 1, left.
  // Otherwise the lone corner's q is in otherQ: 0, 1, 0 gives 0 >= 1, not left.
  return sameCount < otherCount ? corners[0].q < otherQ : corners[0].q >= otherQ;
}

}  // namespace

const Lattice& Lattice::Get(bool longRope) {
  // Function-local statics are built on the first call and live until the program ends, so callers
  // may keep the reference.
  static const Lattice shortLines(false);
  static const Lattice longLines(true);
  return longRope ? longLines : shortLines;
}

Lattice::Lattice(bool longRope) : longRope_(longRope) {
  GenerateHexGrid();
  GenerateTriangleCenters();
  CalculateAllAvailableMoves();
}

void Lattice::GenerateHexGrid() {
  nodeAt_.fill(-1);
  constexpr int R = kHexRadius;
  int count = 0;
  for (int q = -R; q <= R; ++q) {
    // These bounds keep s = -q - r within the radius as well: r runs from 0 to 3 at q = -3 and
    // from -3 to 3 at q = 0. The seven rows hold 4 + 5 + 6 + 7 + 6 + 5 + 4 = 37 nodes.
    for (int r = std::max(-R, -q - R); r <= std::min(R, -q + R); ++r) {
      nodeAt_[(q + R) * kSpan + (r + R)] = static_cast<std::int8_t>(count);
      nodes_[count++] = HexCoord{q, r, -q - r};
    }
  }
  assert(count == kNodeCount);
}

std::optional<int> Lattice::FindNode(HexCoord c) const {
  constexpr int R = kHexRadius;
  if (!c.IsValid() || c.q < -R || c.q > R || c.r < -R || c.r > R) return std::nullopt;
  // The table is a square around the hexagon, so cells such as q = 3, r = 3 pass the range check
  // but still hold -1.
  const int node = nodeAt_[(c.q + R) * kSpan + (c.r + R)];
  if (node < 0) return std::nullopt;
  return node;
}

std::string Lattice::NodeName(int node) const {
  const HexCoord c = nodes_[node];
  return "Node_" + std::to_string(c.q) + "_" + std::to_string(c.r) + "_" + std::to_string(c.s);
}

void Lattice::GenerateTriangleCenters() {
  for (int i = 0; i < kNodeCount; ++i) {
    const HexCoord c = nodes_[i];
    const auto neighbors = GetNeighbors(c);
    for (int k = 0; k < 6; ++k) {
      const auto u = FindNode(neighbors[k]);
      const auto w = FindNode(neighbors[(k + 1) % 6]);
      // Nodes on the rim lack some neighbours, and no triangle is formed there.
      if (!u || !w) continue;
      const Vec3 centroid = (NodePosition(i) + NodePosition(*u) + NodePosition(*w)) / 3.0f;
      // Each triangle is met from all three of its corners. The first meeting, from the corner
      // with the lowest node index, creates the center and fixes its name and corner order; the
      // tolerance absorbs rounding from summing in another order.
      const bool known = std::any_of(centers_.begin(), centers_.end(), [&](const Center& other) {
        return Distance(other.position, centroid) < 0.01f;
      });
      if (known) continue;
      const std::array<std::uint8_t, 3> corners{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(*u),
                                                static_cast<std::uint8_t>(*w)};
      centers_.push_back(Center{
          "Center_" + std::to_string(i) + "_" + std::to_string(k),
          corners,
          {Side{corners[0], corners[1]}, Side{corners[1], corners[2]}, Side{corners[2], corners[0]}},
          IsLeftTriangle({nodes_[corners[0]], nodes_[corners[1]], nodes_[corners[2]]}),
          centroid,
      });
    }
  }
  assert(static_cast<int>(centers_.size()) == kCenterCount);
}

std::vector<int> Lattice::GetPathBetweenNodes(int start, int end) const {
  std::vector<int> path{start};
  const HexCoord a = nodes_[start];
  const HexCoord b = nodes_[end];
  const int count = GetHexDistance(a, b);
  const int dq = b.q - a.q, dr = b.r - a.r, ds = b.s - a.s;
  for (int i = 1; i < count; ++i) {
    // The division is exact, as on a shared line each component differs by 0 or by count: from (0,
    // 0, 0) to (3, -3, 0), i = 1 gives (1, -1, 0). With no shared line count is 0, so the loop
    // never gets to divide by it.
    const HexCoord step{a.q + dq * i / count, a.r + dr * i / count, a.s + ds * i / count};
    if (const auto node = FindNode(step)) path.push_back(*node);
  }
  path.push_back(end);
  return path;
}

Lattice::Line Lattice::MakeLine(int first, int second) const {
  Line line{};
  line.first = static_cast<std::uint8_t>(first);
  line.second = static_cast<std::uint8_t>(second);
  line.key = GetLineKey(nodes_[first], nodes_[second]);
  const std::vector<int> path = GetPathBetweenNodes(first, second);
  assert(path.size() <= line.path.size());
  for (int node : path) line.path[line.pathLength++] = static_cast<std::uint8_t>(node);

  CenterList seen;
  for (std::size_t p = 0; p + 1 < path.size(); ++p) {
    for (int c = 0; c < kCenterCount; ++c) {
      for (int side = 0; side < 3; ++side) {
        const Side& s = centers_[c].sides[side];
        const bool joins = (s.a == path[p] && s.b == path[p + 1]) || (s.a == path[p + 1] && s.b == path[p]);
        if (!joins || std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.PushBack(c);
        // A unit segment borders at most two triangles, so the four segments of the longest line
        // touch at most 8 centers, the size of the array.
        line.touches[line.touchCount++] =
            Touch{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(1u << side)};
      }
    }
  }
  return line;
}

void Lattice::CalculateAllAvailableMoves() {
  for (auto& row : lineOf_) row.fill(-1);
  for (int a = 0; a < kNodeCount; ++a) {
    for (int b = 0; b < kNodeCount; ++b) {
      const int d = GetHexDistance(nodes_[a], nodes_[b]);
      if (d != 3 && !(longRope_ && d == 4)) continue;
      // The pair was already entered from its other end. Since a rises in the outer loop, each
      // line keeps its lower node index first.
      if (lineOf_[a][b] >= 0) continue;
      // A signed byte reaches 127, just enough for the last index of a full LineSet; more lines
      // would need a wider lineOf_ as well.
      const auto index = static_cast<std::int8_t>(lines_.size());
      lineOf_[a][b] = lineOf_[b][a] = index;
      lines_.push_back(MakeLine(a, b));
    }
  }
  assert(lines_.size() <= LineSet::kCapacity);
}

std::optional<int> Lattice::FindLine(int nodeA, int nodeB) const {
  if (nodeA < 0 || nodeA >= kNodeCount || nodeB < 0 || nodeB >= kNodeCount) return std::nullopt;
  const int line = lineOf_[nodeA][nodeB];
  if (line < 0) return std::nullopt;
  return line;
}

std::string GetLineKey(HexCoord c1, HexCoord c2) {
  return c1.Hash() < c2.Hash() ? c1.ToString() + "_" + c2.ToString() : c2.ToString() + "_" + c1.ToString();
}

}  // namespace board
