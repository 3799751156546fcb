#pragma once

#include <vector>

namespace progression {

// The row of level badges in the money room: the player's level among its
// neighbours up to the next boss level, centred, with a connector between
// two badges.
struct LevelsStrip {
  static constexpr float BadgeSpacing = 150.0f;
  static constexpr float FinalBadgeScale = 1.2f;

  struct Badge {
    int level;
    float x;
    bool complete;  // below the player's level
    bool final;     // the boss level closing the window
    bool active;    // the player's level: pulses
  };
  struct Connector {
    float x;        // halfway to the badge before
    bool complete;  // the player has reached the badge it leads to
  };

  std::vector<Badge> badges;
  std::vector<Connector> connectors;

  // Levels 1 to 3 (no boss) below level 4; from there windows of five ending
  // on a boss level: 4-8, 9-13, 14-18, ...
  static LevelsStrip For(int level);
  // 8, 13, 18, ...: the levels that close a window.
  static constexpr bool IsBossLevel(int level) { return level > 3 && (level - 8) % 5 == 0; }
  // The active badge's scale factor `seconds` after it was lit: two beats a second.
  static float Pulse(float seconds);
};

}  // namespace progression
