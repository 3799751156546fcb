#pragma once

#include <array>
#include <map>
#include <string>

#include "board/rules/HexCoord.h"
#include "board/rules/Vec3.h"

namespace board {

// A triangle of three nodes that knows its edges by key and tells when all
// three are covered; edges are shared between triangles through the caller's
// map of completed edges.
class PotentialTriangle {
 public:
  PotentialTriangle(HexCoord node1, HexCoord node2, HexCoord node3, int centerObject = -1);

  static std::string GetEdgeKey(HexCoord coord1, HexCoord coord2);
  bool ContainsEdge(HexCoord coord1, HexCoord coord2) const;
  // Records the edge when it is one of this triangle's; true once all three are.
  bool MarkEdgeAndCheckCompletion(HexCoord coord1, HexCoord coord2,
                                  std::map<std::string, bool>& completedEdges) const;
  Vec3 GetCenterPosition() const;

  HexCoord Node1, Node2, Node3;
  int CenterObject;  // index of the center it stands for, -1 for none

 private:
  std::array<std::string, 3> edgeKeys;
};

}  // namespace board
