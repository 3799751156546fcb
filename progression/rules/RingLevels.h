#pragma once

#include <optional>
#include <string>

namespace progression {

// A ring of the hand screen: a metal level and a gem level. Two equal rings
// on one spot become one ring of the next metal.
struct Ring {
  int metal = 0;
  int gem = 0;
  friend bool operator==(const Ring&, const Ring&) = default;
};

struct RingLevels {
  static constexpr int MaxMetal = 6;  // MEGA DIAMOND
  static constexpr int MaxGem = 8;    // JADEITE
  // Rings won on placements carry at most this gem.
  static constexpr int MaxWonGem = 2;

  // "BRONZE" .. "MEGA DIAMOND"; empty outside 0..6.
  static std::string MetalName(int metal);
  // "EMERALD" .. "JADEITE"; empty outside 0..8.
  static std::string GemName(int gem);
  // The popup's text: metal, gem and "RING", one blank between them.
  static std::string RingName(Ring ring);
  // The coins a ring pays when it comes onto the hand: (metal + 1) x (gem + 1).
  static int Coins(Ring ring);
  // Whether `incoming` may land on a spot holding `onSpot`: an empty spot takes any ring;
  // an occupied one only an equal ring below MEGA DIAMOND that is not its own ring.
  static bool CanLand(std::optional<Ring> onSpot, Ring incoming, bool isSpotsOwnRing);
  // What two equal rings become.
  static Ring Merged(Ring ring) { return {ring.metal + 1, ring.gem}; }
};

}  // namespace progression
