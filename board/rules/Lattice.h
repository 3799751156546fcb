#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/CenterList.h"
#include "board/rules/HexCoord.h"
#include "board/rules/LineSet.h"
#include "board/rules/Vec3.h"

namespace board {

// The board's geometry: nodes, triangle centers and legal lines, in the orders
// the game builds them. It never changes during a match, so one instance per
// rope length is shared by every board (see Lattice::Get).
class Lattice {
 public:
  static constexpr int kHexRadius = 3;
  static constexpr int kNodeCount = 37;
  static constexpr int kCenterCount = 54;
  static constexpr int kMaxPath = 5;  // nodes of a distance-4 line

  struct Side {
    std::uint8_t a, b;  // node indices, in the order given at creation
  };

  struct Center {
    std::string name;                   // "Center_i_k"
    std::array<std::uint8_t, 3> nodes;  // corners A, B, C
    std::array<Side, 3> sides;          // (A, B), (B, C), (C, A)
    bool isLeft;                        // orientation of the triangle's look
    Vec3 position;                      // centroid
  };

  // A center a line touches and the one side of it that lies on the line.
  struct Touch {
    std::uint8_t center;
    std::uint8_t sideBit;  // 1 << side index
  };

  struct Line {
    std::uint8_t first, second;  // node indices, earlier-inserted node first
    std::string key;             // "(q, r, s)_(q, r, s)"
    std::array<std::uint8_t, kMaxPath> path;
    std::uint8_t pathLength;
    // Every center with a side on the line, segment by segment from `first`,
    // within a segment in creation order, each once: the evaluator's order.
    std::array<Touch, 8> touches;
    std::uint8_t touchCount;
  };

  // The shared lattice with distance-3 lines only, or with distance 3 and 4.
  static const Lattice& Get(bool longRope);

  bool LongRope() const { return longRope_; }

  int NodeCount() const { return kNodeCount; }
  HexCoord NodeCoord(int node) const { return nodes_[node]; }
  Vec3 NodePosition(int node) const { return HexToWorld(nodes_[node]); }
  std::string NodeName(int node) const;  // "Node_q_r_s"
  std::optional<int> FindNode(HexCoord c) const;

  int CenterCount() const { return kCenterCount; }
  const Center& CenterAt(int center) const { return centers_[center]; }

  int LineCount() const { return static_cast<int>(lines_.size()); }
  const Line& LineAt(int line) const { return lines_[line]; }
  // Name of the line's rope: "Line_" and the key.
  std::string LineName(int line) const { return "Line_" + lines_[line].key; }
  // The legal line joining the two nodes, in either direction.
  std::optional<int> FindLine(int nodeA, int nodeB) const;

  // Nodes from start to end along their lattice line, both ends included; for two
  // nodes on no common line just the two ends.
  std::vector<int> GetPathBetweenNodes(int start, int end) const;

 private:
  explicit Lattice(bool longRope);
  void GenerateHexGrid();
  void GenerateTriangleCenters();
  void CalculateAllAvailableMoves();
  Line MakeLine(int first, int second) const;

  bool longRope_;
  std::array<HexCoord, kNodeCount> nodes_{};
  std::array<std::int8_t, (2 * kHexRadius + 1) * (2 * kHexRadius + 1)> nodeAt_{};
  std::vector<Center> centers_;
  std::vector<Line> lines_;
  std::array<std::array<std::int8_t, kNodeCount>, kNodeCount> lineOf_{};
};

// Name key of a line (also the edge key of a triangle record): the text of the
// coordinate with the smaller hash first; on equal hashes the second one first.
std::string GetLineKey(HexCoord c1, HexCoord c2);

}  // namespace board
