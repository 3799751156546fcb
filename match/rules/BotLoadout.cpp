/*
 * Shifts each slot of a loadout in place by at most one, drawing once or twice per slot.
 */
#include "match/rules/BotLoadout.h"

namespace match::rules {

void PerturbLoadout(Loadout& slots, int cap, RandomSource& random) {
  for (int& slot : slots) {
    if (random.Range(0, 2) == 1) continue;
    if (random.Range(0, 2) == 1) {
      if (slot != 0) --slot;
    } else if (slot < cap) {
      ++slot;
    }
  }
}

}  // namespace match::rules
