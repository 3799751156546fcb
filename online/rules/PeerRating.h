#pragma once

#include <string_view>

namespace online {

// The rating values a peer's card carries arrive as text from another machine:
// anything but a plain decimal integer reads as the default, and a number is
// held within what a rating can be, so a peer cannot swing the Elo arithmetic
// or the badge with an absurd value.
inline constexpr int kPeerEloDefault = 1200;
inline constexpr int kPeerEloMin = 1;
inline constexpr int kPeerEloMax = 5000;
inline constexpr int kPeerPointsMax = 104;

int ParsePeerElo(std::string_view text);
int ParsePeerTotalPoints(std::string_view text);

}  // namespace online
