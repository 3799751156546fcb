/*
 * Derives each control's look from plain values; opposite flags come from one test, so a bet and
 * its no-money note never show together.
 */
#include "online/rules/OnlineMenuRules.h"

namespace online {

StakeButtonLook StakeButtonFor(std::int64_t freeCash, std::int64_t stake) {
  const bool can = freeCash >= stake;
  return {can, can ? 1.0f : 0.5f, can, !can};
}

OnlineButtonLook OnlineButtonFor(int level, int winStreak, bool firstMatchPlayed) {
  const bool locked = level < kOnlineUnlockLevel;
  // The streak badge ignores the lock, while the shine also needs the level to be reached.
  return {locked, winStreak > 0, !locked && !firstMatchPlayed};
}

AcceptStakeLook AcceptStakeFor(std::int64_t freeCash, std::int64_t stake) {
  const bool can = freeCash >= stake;
  return {can, !can};
}

// Only an exact tier passes: 5000 gives nullopt and is not rounded to a neighbour.
std::optional<std::int64_t> ShownStakeOffer(std::int64_t offered) {
  switch (offered) {
    case 1000:
    case 10000:
    case 100000:
    case 1000000:
      return offered;
    default:
      return std::nullopt;
  }
}

}  // namespace online
