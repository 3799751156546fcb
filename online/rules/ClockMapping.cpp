/*
 * Swaps the two player numbers for the joiner and leaves them alone for the host, and checks and
 * formats the clock values that are shown.
 */
#include "online/rules/ClockMapping.h"

#include <cmath>
#include <cstdio>

namespace online {

LocalClocks ToLocalClocks(float p0, float p1, bool isHost) {
  return isHost ? LocalClocks{p0, p1} : LocalClocks{p1, p0};
}

int ToLocalPlayer(int connectionPlayer, bool isHost) {
  if (connectionPlayer != 0 && connectionPlayer != 1) return -1;
  return isHost ? connectionPlayer : 1 - connectionPlayer;
}

bool IsValidClock(float seconds, float roundTime) {
  return std::isfinite(seconds) && seconds >= 0.0f && seconds <= roundTime;
}

std::string FormatTimer(float seconds) {
  // NaN and infinity become zero too, since converting them to int is undefined.
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  // Both parts round down: 59.9 shows as 0:59 and 125.7 as 2:05.
  const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
  return text;
}

}  // namespace online
