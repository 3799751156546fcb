/*
 * Decides from levels and streak alone when a booster is unlocked or free; the once-a-match limit
 * is left to the caller.
 */
#include "progression/rules/BoosterRules.h"

namespace progression {

bool BoosterRules::IsUnlockedAtStart(bool isHint, int unlockLevel, int playerLevel, bool unlockOnLevelStart) {
  // Strict: with unlock level 7, the hint opens at 8.
  if (isHint) return unlockLevel < playerLevel;
  return playerLevel >= unlockLevel && unlockOnLevelStart;
}

bool BoosterRules::IsFree(bool isAdditionalMove, int unlockLevel, int playerLevel, int boosterStreak) {
  return playerLevel == unlockLevel || (isAdditionalMove && boosterStreak >= FreeMoveStreak);
}

}  // namespace progression
