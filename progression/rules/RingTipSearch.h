#pragma once

#include <optional>
#include <vector>

#include "progression/rules/RingLevels.h"

namespace progression {

// Which move the hand screen's hint finger shows. The spots are listed as the
// screen walks them: the ring spots of the fingers, then the spare spots.
struct RingTipSearch {
  struct Spot {
    std::optional<Ring> ring;
    bool canLift = false;      // holds a ring and is not landing
    bool acceptsRings = true;  // false for a gold-mode spot while gold mode is off
  };
  struct Snapshot {
    // The ring resting on each stand in order; none for a stand without one at rest.
    std::vector<std::optional<Ring>> placements;
    std::vector<Spot> spots;
  };
  enum class Kind { None, Drag, Merge };
  struct Tip {
    Kind kind = Kind::None;
    std::optional<int> fromPlacement;  // the stand the ring comes from, or
    int fromSpot = -1;                 // the spot it comes from
    int toSpot = -1;
    friend bool operator==(const Tip&, const Tip&) = default;
  };

  static bool CanTake(const Spot& spot, Ring ring) {
    return spot.acceptsRings && RingLevels::CanLand(spot.ring, ring, false);
  }
  // The first move found: a stand's ring onto the first spot that takes it (a drag
  // onto an empty spot, a merge onto an equal ring), stands in order; else a spot's
  // ring onto another spot's equal ring, both walked forwards.
  static Tip Find(const Snapshot& snapshot);
  // The two ends the finger runs between: a stand's ring and the first spot that
  // takes it as above; else spot i onto spot j < i, both walked backwards from the end.
  static Tip FindPair(const Snapshot& snapshot);

 private:
  static Tip FromPlacements(const Snapshot& snapshot);
  static bool CanMerge(const Snapshot& snapshot, int from, int to);
};

}  // namespace progression
