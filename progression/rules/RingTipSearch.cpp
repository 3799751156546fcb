/*
 * Looks for a move the player could make now and returns the first one found. Find and FindPair
 * both try rings on stands first and differ only in how they walk the spots afterwards. A tip of
 * kind None means no move exists in that search.
 */
#include "progression/rules/RingTipSearch.h"

namespace progression {

RingTipSearch::Tip RingTipSearch::FromPlacements(const Snapshot& snapshot) {
  for (std::size_t p = 0; p < snapshot.placements.size(); ++p) {
    const std::optional<Ring>& ring = snapshot.placements[p];
    if (!ring) continue;
    for (std::size_t s = 0; s < snapshot.spots.size(); ++s) {
      const Spot& spot = snapshot.spots[s];
      if (!CanTake(spot, *ring)) continue;
      // The spot was already found to take the ring, so a ring on it means a merge and an empty
      // spot a drag.
      return {spot.ring ? Kind::Merge : Kind::Drag, static_cast<int>(p), -1, static_cast<int>(s)};
    }
  }
  return {};
}

bool RingTipSearch::CanMerge(const Snapshot& snapshot, int from, int to) {
  // Without this a spot would match its own ring.
  if (from == to) return false;
  const Spot& a = snapshot.spots[static_cast<std::size_t>(from)];
  const Spot& b = snapshot.spots[static_cast<std::size_t>(to)];
  // Not symmetric: only the target's acceptsRings counts, so Find tries both directions.
  return a.canLift && b.canLift && a.ring && b.ring && CanTake(b, *a.ring);
}

RingTipSearch::Tip RingTipSearch::Find(const Snapshot& snapshot) {
  if (Tip tip = FromPlacements(snapshot); tip.kind != Kind::None) return tip;
  const int n = static_cast<int>(snapshot.spots.size());
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      if (CanMerge(snapshot, a, b)) return {Kind::Merge, std::nullopt, a, b};
    }
  }
  return {};
}

RingTipSearch::Tip RingTipSearch::FindPair(const Snapshot& snapshot) {
  if (Tip tip = FromPlacements(snapshot); tip.kind != Kind::None) return tip;
  const int n = static_cast<int>(snapshot.spots.size());
  for (int i = n - 1; i >= 1; --i) {
    for (int j = i - 1; j >= 0; --j) {
      if (CanMerge(snapshot, i, j)) return {Kind::Merge, std::nullopt, i, j};
    }
  }
  return {};
}

}  // namespace progression
