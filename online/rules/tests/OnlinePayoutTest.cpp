/*
 * Checks how an online match is settled: first who wins, given the way it ended, then what cash
 * moves for the stake. PlayerWinsOnline looks at the end and both stacks; PayoutFor looks at the
 * result, the stake and the chip. Both tests walk a table and put the row's text in the trace, so
 * a failure names its case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "online/rules/OnlineEnd.h"
#include "online/rules/OnlinePayout.h"

namespace online {
namespace {

TEST(OnlineEnd, WhoWinsByHowTheMatchEnded) {
  using C = OnlineEndCause;
  struct Case {
    const char* what;
    OnlineEnd end;
    std::int64_t player, opponent;
    bool wins;
  };
  // The number beside the cause is the player whose clock ran out, 0 for this peer's own player
  // and 1 for the opponent; other causes carry -1. The stacks decide only at the board's end, and
  // there the player needs strictly more.
  const std::vector<Case> cases = {
      {"a larger stack wins at the board's end", {C::Board, -1}, 5000, 4999, true},
      {"a smaller stack loses", {C::Board, -1}, 120, 800, false},
      {"equal stacks at the board's end: each peer's player loses", {C::Board, -1}, 700, 700, false},
      {"the opponent's clock ran out though the opponent leads", {C::TimeOut, 1}, 100, 9000, true},
      {"the player's clock ran out though the player leads", {C::TimeOut, 0}, 9000, 100, false},
      {"time-out with both stacks at 1: the one out of time loses", {C::TimeOut, 0}, 1, 1, false},
      {"time-out with both stacks at 1, seen from the other peer", {C::TimeOut, 1}, 1, 1, true},
      {"the other player left: a win even with equal stacks", {C::OpponentLeft, -1}, 300, 300, true},
      {"the other player left while ahead", {C::OpponentLeft, -1}, 10, 5000, true},
      {"the own link failed: a loss even when ahead", {C::OwnConnectionLost, -1}, 9000, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlayerWinsOnline(c.end, c.player, c.opponent), c.wins);
  }
}

// Worked by hand: the stake s leaves the free cash at the start; a win pays back 2s
// plus the chip, a loss only the chip's share of the stake. The online chips are 10, 20
// and 50 percent of twice the stake after a win, of the stake after a loss.
TEST(OnlinePayout, EachStakeTierWonOrLostWithOrWithoutTheChip) {
  struct Case {
    const char* what;
    bool won;
    std::int64_t stake, chip;
    // In each row freeCashChange is netWorthGain + usedCashReturn - stake: the 10k win with the
    // 20% chip gives 14000 + 10000 - 10000 = 14000.
    std::int64_t winScore, netWorthGain, usedCashReturn, freeCashChange;
  };
  // The chip is given in cash, not percent: 10% is 200 on a won 1000 (twice the stake) but 100 on
  // a lost one. The last two rows test the limits: -50 acts as 0, and 5000 back on a stake of 1000
  // is cut to 1000, so a loss can at best break even.
  const std::vector<Case> cases = {
      {"1k won, no chip", true, 1000, 0, 2000, 1000, 1000, 1000},
      {"10k won, no chip", true, 10000, 0, 20000, 10000, 10000, 10000},
      {"100k won, no chip", true, 100000, 0, 200000, 100000, 100000, 100000},
      {"1m won, no chip", true, 1000000, 0, 2000000, 1000000, 1000000, 1000000},
      {"1k won, +10% chip", true, 1000, 200, 2200, 1200, 1000, 1200},
      {"10k won, +20% chip", true, 10000, 4000, 24000, 14000, 10000, 14000},
      {"1m won, +50% chip", true, 1000000, 1000000, 3000000, 2000000, 1000000, 2000000},
      {"1k lost, no chip", false, 1000, 0, 0, 0, 0, -1000},
      {"10k lost, no chip", false, 10000, 0, 0, 0, 0, -10000},
      {"100k lost, no chip", false, 100000, 0, 0, 0, 0, -100000},
      {"1m lost, no chip", false, 1000000, 0, 0, 0, 0, -1000000},
      {"1k lost, +10% back", false, 1000, 100, 0, 0, 100, -900},
      {"100k lost, +20% back", false, 100000, 20000, 0, 0, 20000, -80000},
      {"1m lost, half back", false, 1000000, 500000, 0, 0, 500000, -500000},
      {"a negative chip counts as none", true, 1000, -50, 2000, 1000, 1000, 1000},
      {"a loss never hands back more than the stake", false, 1000, 5000, 0, 0, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OnlinePayout p = PayoutFor(c.won, c.stake, c.chip);
    EXPECT_EQ(p.winScore, c.winScore);
    EXPECT_EQ(p.netWorthGain, c.netWorthGain);
    EXPECT_EQ(p.usedCashReturn, c.usedCashReturn);
    EXPECT_EQ(p.FreeCashChange(c.stake), c.freeCashChange);
  }
}

}  // namespace
}  // namespace online
