#pragma once

#include <array>

#include "match/rules/RandomSource.h"

namespace match::rules {

// The fifteen loadout slots a seat deals its containers from (kind numbers in
// the default piece mode, piece levels in merge mode).
using Loadout = std::array<int, 15>;

// From level 10 the bot does not copy the player's loadout exactly.
constexpr bool BotPerturbsLoadout(int level) { return level >= 10; }
// The highest slot value of the piece mode.
constexpr int LoadoutCap(bool mergeMode) { return mergeMode ? 10 : 5; }

// Each slot in turn: a first draw from {0, 1}; on 1 it stays; on 0 a second
// draw, on 1 it drops by one unless it is 0, on 0 it rises by one unless it is
// at the cap. The seat perturbs a fresh copy for every container it deals.
void PerturbLoadout(Loadout& slots, int cap, RandomSource& random);

}  // namespace match::rules
