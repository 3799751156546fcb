/*
 * Describes a triangle by its corners and the keys of its three edges, and tells when marked edges
 * complete it. Progress is not stored in the triangle but in the map the caller passes in, so the
 * same map has to be given for each edge.
 */
#include "board/rules/PotentialTriangle.h"

#include <algorithm>

#include "board/rules/Lattice.h"

namespace board {

PotentialTriangle::PotentialTriangle(HexCoord node1, HexCoord node2, HexCoord node3, int centerObject)
    : Node1(node1),
      Node2(node2),
      Node3(node3),
      CenterObject(centerObject),
      edgeKeys{GetEdgeKey(node1, node2), GetEdgeKey(node2, node3), GetEdgeKey(node3, node1)} {}

std::string PotentialTriangle::GetEdgeKey(HexCoord coord1, HexCoord coord2) {
  // The key orders its ends by hash, so both directions of an edge give the same key as long as
  // the two hashes differ.
  return GetLineKey(coord1, coord2);
}

bool PotentialTriangle::ContainsEdge(HexCoord coord1, HexCoord coord2) const {
  return std::find(edgeKeys.begin(), edgeKeys.end(), GetEdgeKey(coord1, coord2)) != edgeKeys.end();
}

bool PotentialTriangle::MarkEdgeAndCheckCompletion(HexCoord coord1, HexCoord coord2,
                                                   std::map<std::string, bool>& completedEdges) const {
  // An edge of another triangle leaves the map untouched and returns false, even if this triangle
  // is already complete.
  if (!ContainsEdge(coord1, coord2)) return false;
  completedEdges[GetEdgeKey(coord1, coord2)] = true;
  // Marking an edge again after completion returns true again, so the result means complete, not
  // newly completed.
  return std::all_of(edgeKeys.begin(), edgeKeys.end(), [&](const std::string& key) {
    const auto found = completedEdges.find(key);
    return found != completedEdges.end() && found->second;
  });
}

Vec3 PotentialTriangle::GetCenterPosition() const {
  const Vec3 a = HexToWorld(Node1), b = HexToWorld(Node2), c = HexToWorld(Node3);
  return {(a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f};
}

}  // namespace board
