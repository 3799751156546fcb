#pragma once

#include <string>

namespace online {

// The replicated clocks number the players as the connection does (0 the host's
// player, 1 the joiner's); each peer's match calls its own player 0. These turn one
// numbering into the other and say which received values a peer may take.
struct LocalClocks {
  float mine = 0.0f;
  float enemy = 0.0f;
};

// The host reads p0 as its own clock; the joiner reads p1.
LocalClocks ToLocalClocks(float p0, float p1, bool isHost);
// A connection player id (0, 1, or -1 for none) as this peer's match numbers it.
int ToLocalPlayer(int connectionPlayer, bool isHost);
// A clock value a peer may show: finite and within the round's time.
bool IsValidClock(float seconds, float roundTime);
// "m:ss"; negative times show as 0:00.
std::string FormatTimer(float seconds);

}  // namespace online
