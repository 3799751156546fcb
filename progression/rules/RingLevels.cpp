/*
 * Names rings, prices them and decides where they may land, with metal and gem levels serving as
 * indices into two name tables.
 */
#include "progression/rules/RingLevels.h"

#include <array>

namespace progression {
namespace {

// Sized by the top level: a missing name would leave a null pointer for NameAt to turn into a
// string.
constexpr std::array<const char*, RingLevels::MaxMetal + 1> Metals{
    "BRONZE", "SILVER", "GOLD", "DIAMOND", "DOUBLE DIAMOND", "TRIPPLE DIAMOND", "MEGA DIAMOND"};
constexpr std::array<const char*, RingLevels::MaxGem + 1> Gems{
    "EMERALD", "GARNET", "SAPPHIRE", "KYANITE", "TOPAZ", "MUSGRAVITE", "SPINEL", "ALEXANDRITE", "JADEITE"};

template <std::size_t N>
std::string NameAt(const std::array<const char*, N>& names, int level) {
  if (level < 0 || level >= static_cast<int>(N)) return {};
  return names[static_cast<std::size_t>(level)];
}

}  // namespace

std::string RingLevels::MetalName(int metal) { return NameAt(Metals, metal); }

std::string RingLevels::GemName(int gem) { return NameAt(Gems, gem); }

std::string RingLevels::RingName(Ring ring) {
  return MetalName(ring.metal) + " " + GemName(ring.gem) + " RING";
}

int RingLevels::Coins(Ring ring) { return (ring.metal + 1) * (ring.gem + 1); }

bool RingLevels::CanLand(std::optional<Ring> onSpot, Ring incoming, bool isSpotsOwnRing) {
  if (!onSpot) return true;
  // The top metal is refused because Merged would raise it to 7, which has no name.
  return *onSpot == incoming && onSpot->metal != MaxMetal && !isSpotsOwnRing;
}

}  // namespace progression
