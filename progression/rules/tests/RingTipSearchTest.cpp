/*
 * Checks two searches for a suggested move over a snapshot of stands and hand spots. Both try the
 * stands first, and only when no stand ring can go anywhere do they look for two equal rings on
 * the hand. There they differ in direction, so they can name different pairs. Small builders keep
 * the spot and tip values readable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "progression/rules/RingTipSearch.h"

namespace progression {
namespace {

using Kind = RingTipSearch::Kind;
using Snapshot = RingTipSearch::Snapshot;
using Spot = RingTipSearch::Spot;
using Tip = RingTipSearch::Tip;

Spot Empty() { return {}; }
// The first flag says the ring can be lifted, the second that the spot is open to rings. Landing
// clears the first and GoldLocked the second.
Spot Holding(Ring ring) { return {ring, true, true}; }
Spot Landing(Ring ring) { return {ring, false, true}; }
Spot GoldLocked() { return {std::nullopt, false, false}; }

// A tip has one source: a stand move carries -1 as its spot, and a hand move carries no stand.
Tip FromStand(Kind kind, int stand, int to) { return {kind, stand, -1, to}; }
Tip FromSpot(int from, int to) { return {Kind::Merge, std::nullopt, from, to}; }

// The first spot that accepts the ring wins, and that spot decides the kind: an empty one makes a
// Drag, an equal ring a Merge. In the second case spot 0 differs, so spot 1 wins before the empty
// spot 2.
TEST(RingTipSearch, StandsComeFirstAndTheirRingGoesToTheFirstSpotThatTakesIt) {
  const struct {
    const char* what;
    Snapshot snapshot;
    Tip find;
    Tip pair;
  } cases[] = {
      {"empty hand: the first spot",
       {{Ring{0, 0}}, {Empty(), Empty()}},
       FromStand(Kind::Drag, 0, 0),
       FromStand(Kind::Drag, 0, 0)},
      {"an equal ring before an empty spot is a merge",
       {{Ring{0, 1}}, {Holding({0, 0}), Holding({0, 1}), Empty()}},
       FromStand(Kind::Merge, 0, 1),
       FromStand(Kind::Merge, 0, 1)},
      {"a stand without a ring at rest is passed over",
       {{std::nullopt, Ring{0, 2}}, {Holding({0, 0}), Empty()}},
       FromStand(Kind::Drag, 1, 1),
       FromStand(Kind::Drag, 1, 1)},
      {"a gold spot stays out while gold mode is off",
       {{Ring{0, 0}}, {GoldLocked(), Empty()}},
       FromStand(Kind::Drag, 0, 1),
       FromStand(Kind::Drag, 0, 1)},
      {"a stand ring before a merge on the hand",
       {{Ring{0, 2}}, {Holding({0, 0}), Holding({0, 0}), Empty()}},
       FromStand(Kind::Drag, 0, 2),
       FromStand(Kind::Drag, 0, 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RingTipSearch::Find(c.snapshot), c.find) << c.what;
    EXPECT_EQ(RingTipSearch::FindPair(c.snapshot), c.pair) << c.what;
  }
}

TEST(RingTipSearch, OnTheHandFindWalksForwardAndTheFingersPairWalksBackward) {
  // Spots 0, 2 and 3 hold equal rings: the search finds 0 onto 2, the finger runs 3 onto 2.
  const Snapshot snapshot{{}, {Holding({1, 0}), Holding({0, 1}), Holding({1, 0}), Holding({1, 0})}};
  // Find lifts from spot 0, passes the different ring at 1 and stops at 2. FindPair starts at the
  // far end with 3 and meets 2 first.
  EXPECT_EQ(RingTipSearch::Find(snapshot), FromSpot(0, 2));
  EXPECT_EQ(RingTipSearch::FindPair(snapshot), FromSpot(3, 2));
}

TEST(RingTipSearch, NoMoveWhenNothingCanMergeOrLand) {
  const struct {
    const char* what;
    Snapshot snapshot;
  } cases[] = {
      {"nothing anywhere", {{}, {Empty(), Empty()}}},
      {"different rings", {{}, {Holding({0, 0}), Holding({0, 1}), Holding({1, 0})}}},
      {"mega diamonds never merge", {{}, {Holding({6, 3}), Holding({6, 3})}}},
      {"a landing spot cannot be lifted from", {{}, {Landing({0, 0}), Holding({0, 0})}}},
      {"a stand ring with every spot taken by others", {{Ring{0, 2}}, {Holding({0, 0}), GoldLocked()}}},
  };
  for (const auto& c : cases) {
    // Only the kind is compared, so the other fields of a no-move tip are left open.
    EXPECT_EQ(RingTipSearch::Find(c.snapshot).kind, Kind::None) << c.what;
    EXPECT_EQ(RingTipSearch::FindPair(c.snapshot).kind, Kind::None) << c.what;
  }
}

}  // namespace
}  // namespace progression
