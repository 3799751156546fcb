/*
 * Clamps saved skin numbers to the table's size.
 */
#include "progression/rules/HandSkinRules.h"

#include <algorithm>

namespace progression {

int HandSkinRules::Unlocked(int saved, int tableSize) {
  // An empty table must leave early, since std::clamp needs its low bound not above its high one.
  if (tableSize <= 0) return 0;
  return std::clamp(saved, 1, tableSize);
}

int HandSkinRules::Selected(int saved, int tableSize) {
  if (tableSize <= 0) return 0;
  return std::clamp(saved, 0, tableSize - 1);
}

// Ids start at 0, so with 2 of 5 open the next id is 2.
int HandSkinRules::NextUnlock(int unlocked, int tableSize) { return unlocked < tableSize ? unlocked : -1; }

}  // namespace progression
