#pragma once

namespace progression {

// When an in-match booster button may be used, and when its use costs nothing.
struct BoosterRules {
  // Wins in a row from which the extra move is free once a match.
  static constexpr int FreeMoveStreak = 5;

  // At the start of a match: the hint only from the level after its unlock
  // level, the others from their unlock level on (and only when they unlock
  // at a match start at all).
  static bool IsUnlockedAtStart(bool isHint, int unlockLevel, int playerLevel, bool unlockOnLevelStart);
  // Free once a match on its unlock level, and the extra move also while the
  // booster streak is at least FreeMoveStreak.
  static bool IsFree(bool isAdditionalMove, int unlockLevel, int playerLevel, int boosterStreak);
};

}  // namespace progression
