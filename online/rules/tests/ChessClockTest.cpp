/*
 * Checks the match clock and the helpers that turn its readings into what one peer shows. Times
 * are passed in as plain numbers, so no test has to wait. The mapping tests go from the host's
 * numbering to a peer's own and enemy clocks, then to the range check and the shown text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "online/rules/ChessTimer.h"
#include "online/rules/ClockMapping.h"

namespace online {
namespace {

// Only the side to move is charged, and only for the real time of its own turn.
TEST(ChessClock, ChargesEachPlayerOnlyForItsOwnTurns) {
  ChessTimer clock(240.0f);
  EXPECT_EQ(clock.ActivePlayer(), -1);
  EXPECT_FALSE(clock.EndTurn(5.0));  // nobody's turn: nothing changes
  EXPECT_FLOAT_EQ(clock.GetRemaining(0, 5.0), 240.0f);
  clock.StartTurn(0, 10.0);
  EXPECT_FLOAT_EQ(clock.GetRemaining(0, 25.0), 225.0f);
  EXPECT_FLOAT_EQ(clock.GetRemaining(1, 25.0), 240.0f);
  EXPECT_FALSE(clock.EndTurn(40.0));  // player 0 used 30 s
  EXPECT_EQ(clock.ActivePlayer(), 1);
  // Player 1's turn began at 40, so at 100 it has 240 - 60 = 180 left, while player 0 stays at 240
  // - 30 = 210.
  EXPECT_FLOAT_EQ(clock.GetRemaining(0, 100.0), 210.0f);
  EXPECT_FLOAT_EQ(clock.GetRemaining(1, 100.0), 180.0f);
  EXPECT_FALSE(clock.EndTurn(100.0));
  EXPECT_FLOAT_EQ(clock.GetRemaining(1, 500.0), 180.0f);
}

TEST(ChessClock, TheActivePlayerRunsOutOnlyAtZero) {
  ChessTimer clock(10.0f);
  clock.StartTurn(1, 0.0);
  EXPECT_FALSE(clock.IsTimeOver(9.9));
  EXPECT_TRUE(clock.IsTimeOver(10.0));
  EXPECT_FLOAT_EQ(clock.GetRemaining(1, 30.0), 0.0f);  // never negative
  EXPECT_TRUE(clock.EndTurn(30.0));                    // the charged player's time is gone
  EXPECT_FLOAT_EQ(clock.GetRemaining(1, 30.0), 0.0f);
  EXPECT_FALSE(clock.IsTimeOver(30.0));  // player 0 now, with all its time
  // The negative clock reads as 0; player 1 starts from 3 at time 40 and has 2 left at 41.
  clock.ForceState(-5.0f, 3.0f, 1, 40.0);
  EXPECT_FLOAT_EQ(clock.GetRemaining(0, 40.0), 0.0f);
  EXPECT_FLOAT_EQ(clock.GetRemaining(1, 41.0), 2.0f);
}

// The host numbers the host's player 0; each peer's match calls its own player 0.
TEST(ClockMapping, EachPeerReadsItsOwnClockAndMover) {
  struct Case {
    bool isHost;
    int connectionPlayer;
    int local;
    float mine;
    float enemy;
  };
  // The joiner swaps both the player numbers and the clocks. A number that is neither 0 nor 1 maps
  // to -1, but the clocks are still mapped.
  for (const Case c : {Case{true, 0, 0, 100.0f, 50.0f}, Case{true, 1, 1, 100.0f, 50.0f},
                       Case{false, 0, 1, 50.0f, 100.0f}, Case{false, 1, 0, 50.0f, 100.0f},
                       Case{true, -1, -1, 100.0f, 50.0f}, Case{false, 7, -1, 50.0f, 100.0f}}) {
    SCOPED_TRACE(std::string(c.isHost ? "host " : "joiner ") + std::to_string(c.connectionPlayer));
    EXPECT_EQ(ToLocalPlayer(c.connectionPlayer, c.isHost), c.local);
    const LocalClocks clocks = ToLocalClocks(100.0f, 50.0f, c.isHost);
    EXPECT_FLOAT_EQ(clocks.mine, c.mine);
    EXPECT_FLOAT_EQ(clocks.enemy, c.enemy);
  }
}

TEST(ClockMapping, OnlyFiniteClocksWithinTheRoundAreShown) {
  EXPECT_TRUE(IsValidClock(0.0f, 240.0f));
  EXPECT_TRUE(IsValidClock(240.0f, 240.0f));
  EXPECT_FALSE(IsValidClock(240.5f, 240.0f));
  EXPECT_FALSE(IsValidClock(-0.1f, 240.0f));
  EXPECT_FALSE(IsValidClock(std::numeric_limits<float>::infinity(), 240.0f));
  // NaN compares false with every bound, so a check that only looks for values outside the range
  // would let it through.
  EXPECT_FALSE(IsValidClock(std::numeric_limits<float>::quiet_NaN(), 240.0f));
}

TEST(ClockMapping, FormatsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Seconds are cut, not rounded, so 59.5 shows 0:59.
  for (const Case c : {Case{240.0f, "4:00"}, Case{59.5f, "0:59"}, Case{0.0f, "0:00"}, Case{-3.0f, "0:00"},
                       Case{61.0f, "1:01"}, Case{600.0f, "10:00"}})
    EXPECT_EQ(FormatTimer(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace online
