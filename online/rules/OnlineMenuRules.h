#pragma once

#include <cstdint>
#include <optional>

namespace online {

// What the online menus show, decided apart from the screens that show it.

// A stake button: pressable only when the free cash covers its tier; otherwise
// greyed, with its earn-more content instead of the bet.
struct StakeButtonLook {
  bool interactable = false;
  float alpha = 0.5f;
  bool canBetShown = false;
  bool noMoneyShown = true;
};
StakeButtonLook StakeButtonFor(std::int64_t freeCash, std::int64_t stake);

// The money room's online button: locked below level 5; the streak badge while
// the player is on a winning streak; the shine until online play was first opened.
inline constexpr int kOnlineUnlockLevel = 5;
struct OnlineButtonLook {
  bool locked = true;
  bool streakShown = false;
  bool shineOn = false;
};
OnlineButtonLook OnlineButtonFor(int level, int winStreak, bool firstMatchPlayed);
inline bool CanOpenOnline(int level) { return level >= kOnlineUnlockLevel; }

// The joiner's stake popup: accept only with the cash for it, the note exactly
// when accept is off.
struct AcceptStakeLook {
  bool acceptInteractable = false;
  bool notEnoughMoneyShown = true;
};
AcceptStakeLook AcceptStakeFor(std::int64_t freeCash, std::int64_t stake);
// The popup shows only an offer of one of the four tiers; anything else is no
// offer at all (the handshake never passes one on, and a screen must not show it).
std::optional<std::int64_t> ShownStakeOffer(std::int64_t offered);

}  // namespace online
