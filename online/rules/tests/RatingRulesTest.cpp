/*
 * Checks the arithmetic behind a rating change, the reading of rating text sent by a peer, and the
 * result given when a connection is lost. The first two are plain tables of input and expected
 * value. The last feeds the same notice to both disconnect handlers, because together they decide
 * whether a lost link counts as a win, a loss or nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/rules/DisconnectRules.h"
#include "online/rules/EloMath.h"
#include "online/rules/PeerRating.h"

namespace online {
namespace {

TEST(EloMathTest, HalvesRoundToTheEvenNeighbour) {
  struct Case {
    double x;
    int rounded;
  };
  // Rounding halves away from zero would give 3 for 2.5 and -3 for -2.5. The values off the half,
  // such as 2.4999, go to the nearest integer as usual.
  const std::vector<Case> cases = {{2.5, 2}, {3.5, 4},   {-2.5, -2},  {-3.5, -4},
                                   {0.5, 0}, {19.8, 20}, {2.4999, 2}, {-0.4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(RoundHalfToEven(c.x), c.rounded);
  }
}

TEST(EloMathTest, TheChangeFollowsTheExpectedScore) {
  struct Case {
    int own, opponent;
    float score;
    int k, delta;
  };
  // By hand: E = 1 / (1 + 10^((opponent - own) / 400)), delta = round((score - E) * k).
  const std::vector<Case> cases = {
      {1200, 1200, 1.0f, 40, 20},   // E = 0.5
      {1200, 1200, 1.0f, 20, 10},   // after 30 games
      {1200, 1200, 0.0f, 40, -20},  //
      {1600, 800, 0.0f, 20, -20},   // E = 0.9901, x = -19.80
      {800, 1600, 1.0f, 20, 20},    // E = 0.0099, x = 19.80
      {1200, 1400, 1.0f, 40, 30},   // E = 0.2403, x = 30.39
      {1400, 1200, 1.0f, 40, 10},   // E = 0.7597, x = 9.61
  };
  // The 1600 against 800 loss and the 800 against 1600 win are one game seen from both sides, so
  // the changes must cancel out: -20 and 20. Cutting off the fraction would give 19 for 19.80.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.own) + " vs " + std::to_string(c.opponent));
    EXPECT_EQ(EloDelta(c.own, c.opponent, c.score, c.k), c.delta);
  }
}

TEST(EloMathTest, TheLogLineSignsTheChange) {
  EXPECT_EQ(EloLine(1220, 20), "ELO: 1220 (+20)");
  EXPECT_EQ(EloLine(1180, -20), "ELO: 1180 (-20)");
  EXPECT_EQ(EloLine(1200, 0), "ELO: 1200 (0)");
}

TEST(PeerRatingTest, APeersTextReadsSafelyAndWithinBounds) {
  struct Case {
    std::string text;
    int elo, points;
  };
  // Text that is a number but out of range is clamped, the rating to 1 to 5000 and the points to 0
  // to 104. Text that is not wholly a number, or does not fit an int, falls back to 1200 and 0. So
  // 2147483647 reads as 5000, while the longer row of nines reads as 1200.
  const std::vector<Case> cases = {
      {"1350", 1350, 104},
      {"42", 42, 42},
      {"0", 1, 0},
      {"-7", 1, 0},
      {"", 1200, 0},
      {"12a", 1200, 0},
      {" 12", 1200, 0},
      {"1e3", 1200, 0},
      {"99999999999999999999", 1200, 0},
      {"2147483647", 5000, 104},
      {"+5", 1200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePeerElo(c.text), c.elo);
    EXPECT_EQ(ParsePeerTotalPoints(c.text), c.points);
  }
}

TEST(DisconnectRulesTest, TheOtherPlayerLeavingWinsAndOnesOwnFailureLoses) {
  using net::DisconnectCause;
  using Outcome = LostConnectionOutcome;
  struct Case {
    const char* what;
    ConnectionNotice notice;
    bool ownId;
    Outcome disconnect, stopped;
  };
  // The base case is an unpaused, unhandled notice from a private room whose other player left.
  const ConnectionNotice room{false, false, true, DisconnectCause::PeerLeft};
  // Works on a copy, so each case differs from the base only in the field it changes.
  auto with = [room](auto change) {
    ConnectionNotice n = room;
    change(n);
    return n;
  };
  const std::vector<Case> cases = {
      {"the other player left", room, false, Outcome::Win, Outcome::Win},
      {"a joiner hears of its own leave", room, true, Outcome::None, Outcome::Win},
      {"own link failed (host)", with([](ConnectionNotice& n) { n.cause = DisconnectCause::ConnectionLost; }),
       false, Outcome::Loss, Outcome::Loss},
      {"own link failed (joiner)",
       with([](ConnectionNotice& n) { n.cause = DisconnectCause::ConnectionLost; }), true, Outcome::None,
       Outcome::Loss},
      {"this side closed it", with([](ConnectionNotice& n) { n.cause = DisconnectCause::Requested; }), false,
       Outcome::None, Outcome::None},
      {"paused", with([](ConnectionNotice& n) { n.paused = true; }), false, Outcome::None, Outcome::None},
      {"already handled", with([](ConnectionNotice& n) { n.alreadyHandled = true; }), false, Outcome::None,
       Outcome::None},
      {"not a private room", with([](ConnectionNotice& n) { n.privateLobby = false; }), false, Outcome::None,
       Outcome::None},
  };
  // With its own id, the disconnect handler gives no result and leaves it to the stop handler,
  // which takes no id. A joiner whose link failed therefore gets None first and then Loss.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OnClientDisconnect(c.notice, c.ownId), c.disconnect);
    EXPECT_EQ(OnConnectionStopped(c.notice), c.stopped);
  }
}

}  // namespace
}  // namespace online
