/*
 * Checks two rule sets by example: a supply of pieces held in containers, taken from the end and
 * refilled by grants, and the random one-step changes made to a loadout's slots. The loadout tests
 * script the random draws, so both the resulting slots and the number of requests can be checked
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/rules/BotLoadout.h"
#include "match/rules/PieceSupply.h"
#include "match/rules/tests/ScriptedRandom.h"

namespace match::rules {
namespace {

using Supply = PieceSupply<std::string, int>;

TEST(PieceSupply, TakesFromTheLastContainerEnd) {
  Supply supply;
  supply.Add("first", {1, 2, 3, 4, 5});
  supply.Add("second", {6, 7});
  EXPECT_EQ(supply.Count(), 7);
  const auto a = supply.Take();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->piece, 7);
  EXPECT_FALSE(a->emptied);
  const auto b = supply.Take();
  EXPECT_EQ(b->piece, 6);
  // The container leaves at once with its last piece.
  EXPECT_EQ(b->emptied, "second");
  EXPECT_EQ(supply.ContainerCount(), 1);
  EXPECT_EQ(supply.Take()->piece, 5);
  // Three pieces were taken above, so these four calls use up the remaining 4, 3, 2 and 1.
  for (int i = 0; i < 4; ++i) supply.Take();
  EXPECT_TRUE(supply.Empty());
  EXPECT_FALSE(supply.Take());
}

TEST(PieceSupply, GrantTopsUpTheLastContainerOrLaysANewOne) {
  Supply supply;
  // Planning changes nothing in the supply: after the two Adds below, the last container still has
  // position 1.
  const auto fresh = supply.PlanGrant();
  EXPECT_TRUE(fresh.newContainer);
  EXPECT_EQ(fresh.Pieces(), 5);
  EXPECT_EQ(fresh.position, 0);

  supply.Add("full", {1, 1, 1, 1, 1});
  supply.Add("partial", {2, 2, 2});
  const auto topUp = supply.PlanGrant();
  EXPECT_FALSE(topUp.newContainer);
  EXPECT_EQ(topUp.firstSlot, 3);
  EXPECT_EQ(topUp.Pieces(), 2);
  EXPECT_EQ(topUp.position, 1);
  supply.AppendToLast(9);
  supply.AppendToLast(9);
  // The two appended pieces brought the last container from 3 to 5, so the next grant needs a new
  // one.
  const auto behind = supply.PlanGrant();
  EXPECT_TRUE(behind.newContainer);
  EXPECT_EQ(behind.position, 2);
  EXPECT_EQ(supply.Take()->piece, 9);  // granted pieces are taken first
}

TEST(PieceSupply, AGrantedContainerWaitsForItsFirstPiece) {
  Supply supply;
  supply.Add("granted", {});
  EXPECT_FALSE(supply.Take());
  // Emptiness goes by containers, not pieces, so a failed Take does not imply Empty.
  EXPECT_FALSE(supply.Empty());
  supply.AppendToLast(4);
  EXPECT_EQ(supply.Take()->piece, 4);
}

TEST(BotLoadout, PerturbationDrawsPerSlot) {
  testing::ScriptedRandom random;
  // slot 0 at 0: drop refused; slot 1 at the cap: rise refused; slot 2 stays;
  // slot 3 drops; slot 4 rises; the script then runs out and every later slot rises.
  random.ints = {0, 1, 0, 0, 1, 0, 1, 0, 0};
  Loadout slots{0, 5, 3, 3, 3, 1, 1, 1, 1, 1, 5, 5, 5, 5, 5};
  PerturbLoadout(slots, LoadoutCap(false), random);
  EXPECT_EQ(slots, (Loadout{0, 5, 3, 2, 4, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5}));
  for (const auto& call : random.intCalls) EXPECT_EQ(call, (std::pair{0, 2}));
  // A slot that stays costs one draw, any other two, even when its step is refused: 2 + 2 + 1 + 2
  // + 2 = 9 scripted.
  EXPECT_EQ(random.intCalls.size(), 9u + 2u * 10u);
}

TEST(BotLoadout, CapsAndLevels) {
  EXPECT_EQ(LoadoutCap(false), 5);
  EXPECT_EQ(LoadoutCap(true), 10);
  EXPECT_FALSE(BotPerturbsLoadout(9));
  EXPECT_TRUE(BotPerturbsLoadout(10));
  testing::ScriptedRandom random;  // always 0, 0: every slot tries to rise
  Loadout slots{};
  slots.fill(9);
  PerturbLoadout(slots, LoadoutCap(true), random);
  for (int slot : slots) EXPECT_EQ(slot, 10);
  // The first pass took each slot from 9 to 10; this one must leave them at the cap.
  PerturbLoadout(slots, LoadoutCap(true), random);
  for (int slot : slots) EXPECT_EQ(slot, 10);
}

}  // namespace
}  // namespace match::rules
