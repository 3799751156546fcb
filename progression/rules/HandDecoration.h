#pragma once

#include <vector>

#include "progression/rules/RingLevels.h"

namespace progression {

class PartRandom;

// The rings an opponent's hand wears, chosen from the player's level: the same
// level always gives the same rings, drawn from a generator seeded by the level.
struct HandDecoration {
  struct Placed {
    int spot = 0;  // index among the hand's ring spots
    Ring ring;
    friend bool operator==(const Placed&, const Placed&) = default;
  };

  // The seed of the draws: 201 at level 2, else the level itself.
  static int Seed(int level) { return level == 2 ? 201 : level; }
  // min(level / 3, 4) + 1 spot draws (none at level 1), each uniform over the ring
  // spots, a spot drawn again kept once; then per kept spot in drawing order its
  // metal from {0, 1} and its gem from {0, 1} ({0, 1, 2} from level 11).
  static std::vector<Placed> ByLevel(int level, int ringSpots, PartRandom& random);
  // The opponent's skin: the second colour when the level modulo 15 (with the
  // level's sign) is 3, 8 or 12, else the first.
  static int SkinIndexOnLevel(int level);
};

}  // namespace progression
