/*
 * Pins the rules for a ring made of a metal index and a gem index: its display name, its coin
 * value, whether a spot takes it and what a merge produces. Landing and merging belong together,
 * because CanLand decides whether two rings may join and Merged then builds the result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "progression/rules/RingLevels.h"

namespace progression {
namespace {

TEST(RingLevels, NamesReadMetalThenGemThenRingAndOutOfRangeLevelsAreBlank) {
  const struct {
    Ring ring;
    const char* name;
  } cases[] = {
      {{0, 0}, "BRONZE EMERALD RING"},
      {{1, 0}, "SILVER EMERALD RING"},
      {{2, 3}, "GOLD KYANITE RING"},
      {{0, 2}, "BRONZE SAPPHIRE RING"},
      {{4, 5}, "DOUBLE DIAMOND MUSGRAVITE RING"},
      {{5, 6}, "TRIPPLE DIAMOND SPINEL RING"},
      {{6, 8}, "MEGA DIAMOND JADEITE RING"},
      {{3, 7}, "DIAMOND ALEXANDRITE RING"},
      {{0, 4}, "BRONZE TOPAZ RING"},
      {{1, 1}, "SILVER GARNET RING"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RingLevels::RingName(c.ring), c.name) << c.ring.metal << "," << c.ring.gem;
  EXPECT_EQ(RingLevels::MetalName(7), "");
  EXPECT_EQ(RingLevels::MetalName(-1), "");
  EXPECT_EQ(RingLevels::GemName(9), "");
  // Both blank names still leave their separators, hence the two leading spaces.
  EXPECT_EQ(RingLevels::RingName({7, 9}), "  RING");
}

TEST(RingLevels, ARingPaysMetalPlusOneTimesGemPlusOneCoins) {
  const struct {
    Ring ring;
    // Both indexes start at 0, so each is raised by one before multiplying: {2, 3} pays 3 * 4 = 12
    // and {6, 8} pays 7 * 9 = 63.
    int coins;
  } cases[] = {{{0, 0}, 1}, {{0, 2}, 3}, {{1, 0}, 2}, {{2, 3}, 12}, {{6, 8}, 63}, {{1, 2}, 6}};
  for (const auto& c : cases)
    EXPECT_EQ(RingLevels::Coins(c.ring), c.coins) << c.ring.metal << "," << c.ring.gem;
}

TEST(RingLevels, OnlyAnEmptySpotOrAnEqualRingBelowMegaDiamondTakesARing) {
  const struct {
    std::optional<Ring> onSpot;
    Ring incoming;
    bool own;
    // An occupied spot needs the same metal and the same gem, a metal below 6, and a ring that is
    // not its own.
    bool lands;
  } cases[] = {
      {std::nullopt, {0, 0}, false, true}, {std::nullopt, {6, 8}, false, true},
      {Ring{0, 0}, {0, 0}, false, true},   {Ring{5, 2}, {5, 2}, false, true},
      {Ring{0, 0}, {0, 0}, true, false},   // the spot's own ring
      {Ring{6, 1}, {6, 1}, false, false},  // MEGA DIAMOND takes nothing
      {Ring{0, 0}, {0, 1}, false, false},  // equal metal, other gem
      {Ring{0, 1}, {1, 1}, false, false},  // equal gem, other metal
  };
  for (const auto& c : cases)
    EXPECT_EQ(RingLevels::CanLand(c.onSpot, c.incoming, c.own), c.lands)
        << (c.onSpot ? std::to_string(c.onSpot->metal) + "," + std::to_string(c.onSpot->gem) : "empty")
        << " <- " << c.incoming.metal << "," << c.incoming.gem << (c.own ? " own" : "");
  // A merge raises the metal and keeps the gem. Asking CanLand first keeps the result at 6 or
  // below; metal 7 has no name.
  EXPECT_EQ(RingLevels::Merged({0, 0}), (Ring{1, 0}));
  EXPECT_EQ(RingLevels::Merged({5, 4}), (Ring{6, 4}));
}

}  // namespace
}  // namespace progression
