/*
 * Builds the badge row around a level by choosing a window of levels, then laying its badges out
 * symmetrically about x = 0, and computes the active badge's pulse.
 */
#include "progression/rules/LevelsStrip.h"

#include <cmath>
#include <numbers>

namespace progression {

LevelsStrip LevelsStrip::For(int level) {
  int first = 1;
  int last = 3;
  bool hasFinal = false;
  if (level >= 4) {
    // Integer division finds the window: level 11 gives (11 - 4) / 5 = 1, so badges 9 to 13, at x
    // -300 to 300.
    first = ((level - 4) / 5) * 5 + 4;
    last = first + 4;
    hasFinal = true;
  }
  LevelsStrip strip;
  const int count = last - first + 1;
  for (int k = 0; k < count; ++k) {
    const int badgeLevel = first + k;
    const float x =
        (static_cast<float>(k) + 0.5f) * BadgeSpacing - static_cast<float>(count) * BadgeSpacing * 0.5f;
    strip.badges.push_back(
        {badgeLevel, x, badgeLevel < level, hasFinal && badgeLevel == last, badgeLevel == level});
    if (k > 0) strip.connectors.push_back({x - BadgeSpacing * 0.5f, level >= badgeLevel});
  }
  return strip;
}

float LevelsStrip::Pulse(float seconds) {
  return 1.0f + 0.1f * std::fabs(std::sin(2.0f * std::numbers::pi_v<float> * seconds));
}

}  // namespace progression
