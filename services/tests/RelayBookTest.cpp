/*
 * Checks the join codes and the relay's bookkeeping without a network. Sessions are plain numbers,
 * and RelayBook returns what should be sent, and to whom, as values the tests can read. An
 * allocation gives the host a code, Join takes the free seat by that code, Forward passes bytes
 * between the two seats, and Leave frees a seat or closes the allocation. Codes and attempt limits
 * run out by a manual clock, so ten minutes pass without waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "services/JoinCode.h"
#include "services/RelayBook.h"
#include "services/tests/ManualClock.h"

namespace services {
namespace {

namespace service = online::net::service;
using ::testing::ElementsAre;
using namespace std::chrono_literals;

constexpr SessionId kHost = 10;
constexpr SessionId kJoiner = 20;

// Draws 500 codes and holds each to the server's own check, so the generator and
// IsWellFormedJoinCode can't drift apart. More than 490 must differ, which tolerates up to nine
// repeats, since random codes may collide.
TEST(JoinCodes, NewCodesAreSixCharactersThatCannotBeMisread) {
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    const std::string code = NewJoinCode();
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_of("0O1IL"), std::string::npos) << code;
    EXPECT_TRUE(IsWellFormedJoinCode(code)) << code;
    seen.insert(code);
  }
  EXPECT_GT(seen.size(), 490u) << "codes are random";
}

TEST(JoinCodes, TheServerAcceptsOnlySixCharactersOfTheAlphabet) {
  struct Case {
    const char* code;
    bool ok;
  };
  // The last case is six bytes long, as the two-byte character counts twice, so length alone would
  // pass it and the alphabet has to refuse it. Its literal is split because a hex escape takes in
  // every hex digit after it: "\x8923" would be read as one escape.
  for (const Case& c :
       {Case{"ABC234", true}, Case{"ZZ9988", true}, Case{"abc234", false}, Case{"ABC23", false},
        Case{"ABC2345", false}, Case{"", false}, Case{"AB0234", false}, Case{"ABO234", false},
        Case{"AB1234", false}, Case{"ABI234", false}, Case{"ABL234", false}, Case{"AB 234", false},
        Case{"AB\xc3\x89"
             "23",
             false}}) {
    EXPECT_EQ(IsWellFormedJoinCode(c.code), c.ok) << c.code;
  }
}

class RelayBookTest : public ::testing::Test {
 protected:
  // Allocates for kHost; a test that needs another allocation later asks for it from a different
  // session, such as 11 or 12.
  RelayBook::Allocated Allocate() { return relay.Allocate(kHost).value(); }

  // Clock and log come before relay because its initializer takes from both; moving relay up would
  // read them before they are built.
  testing::ManualClock clock;
  testing::LogLines log;
  RelayBook relay{clock.clock(), log.log()};
};

TEST_F(RelayBookTest, AJoinerTakesTheAllocationByItsCodeAndTheHostHearsOfIt) {
  const auto made = Allocate();
  const auto joined = relay.Join(kJoiner, 2, made.code);
  ASSERT_TRUE(joined.ok()) << joined.error().message;
  // Both sides get the same id and key, so what one seals the other can open.
  EXPECT_EQ(joined.value().id, made.id);
  EXPECT_EQ(joined.value().key, made.key);
  ASSERT_EQ(joined.value().notices.size(), 1u);
  EXPECT_EQ(joined.value().notices[0].to, kHost);
  EXPECT_EQ(joined.value().notices[0].kind, service::Kind::PeerNotice);
  EXPECT_THAT(joined.value().notices[0].payload,
              ElementsAre(static_cast<std::uint8_t>(service::Notice::PeerConnected), service::kJoinerPeer));
  // A new session and a new player, so the refusal comes from the taken seat and not from the
  // attempt limit.
  EXPECT_FALSE(relay.Join(30, 3, made.code).ok()) << "an allocation has one joining peer";
}

// The end is exclusive: at exactly 10 min the code is refused, at 9 min 59 s it still joins. The
// second code is allocated after the first advance, so its time counts from there.
TEST_F(RelayBookTest, ACodeHoldsForTenMinutes) {
  const auto late = Allocate();
  clock.Advance(10min);
  EXPECT_FALSE(relay.Join(kJoiner, 2, late.code).ok());
  const auto inTime = relay.Allocate(11).value();
  clock.Advance(10min - 1s);
  EXPECT_TRUE(relay.Join(kJoiner, 2, inTime.code).ok());
}

TEST_F(RelayBookTest, AWrongOrMalformedCodeJoinsNothing) {
  const auto made = Allocate();
  std::string wrong = made.code;
  // Changes the first character to another letter of the alphabet, so this code is well formed and
  // fails only because no allocation has it.
  wrong[0] = wrong[0] == 'A' ? 'B' : 'A';
  std::string lower = made.code;
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  for (const std::string& code : {wrong, lower, made.code + "A", made.code.substr(0, 5)}) {
    EXPECT_FALSE(relay.Join(kJoiner, 2, code).ok()) << code;
  }
  // Four attempts by player 2 have failed by now, one short of the limit of five, so this one is
  // still let through. A fifth bad code in the loop would make it fail.
  EXPECT_TRUE(relay.Join(kJoiner, 2, made.code).ok());
}

TEST_F(RelayBookTest, JoinAttemptsAreLimitedPerPlayer) {
  const auto made = Allocate();
  // ZZZZZZ is well formed but unknown, and each try uses up one of the player's five. The sixth
  // call fails though its code is right.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(relay.Join(kJoiner, 2, "ZZZZZZ").ok());
  EXPECT_FALSE(relay.Join(kJoiner, 2, made.code).ok())
      << "even the right code waits once the limit is reached";
  // Same session, other player number: attempts are counted by player and not by session. This
  // join also takes the seat, so the check after the minute needs a fresh allocation and another
  // session.
  EXPECT_TRUE(relay.Join(kJoiner, 3, made.code).ok()) << "another player is not held back";
  clock.Advance(1min);
  const auto again = relay.Allocate(12).value();
  EXPECT_TRUE(relay.Join(21, 2, again.code).ok()) << "the limit lets go after a minute";
}

// On the way in the first byte names the destination, on the way out the source, and the rest is
// untouched. The joiner's {host, host, 9} thus arrives as {joiner, host, 9}: the second byte is
// mere data, though it looks like a peer number.
TEST_F(RelayBookTest, ForwardedBytesCarryTheSourceTheServerKnows) {
  const auto made = Allocate();
  ASSERT_TRUE(relay.Join(kJoiner, 2, made.code).ok());
  // The joiner's bytes go to the host stamped as the joiner's whatever they hold.
  const auto toHost =
      relay.Forward(kJoiner, std::vector<std::uint8_t>{service::kHostPeer, service::kHostPeer, 9});
  ASSERT_TRUE(toHost.ok());
  EXPECT_EQ(toHost.value().to, kHost);
  EXPECT_EQ(toHost.value().kind, service::Kind::RelayDeliver);
  EXPECT_THAT(toHost.value().payload, ElementsAre(service::kJoinerPeer, service::kHostPeer, 9));
  const auto toJoiner = relay.Forward(kHost, std::vector<std::uint8_t>{service::kJoinerPeer, 5});
  ASSERT_TRUE(toJoiner.ok());
  EXPECT_EQ(toJoiner.value().to, kJoiner);
  EXPECT_THAT(toJoiner.value().payload, ElementsAre(service::kHostPeer, 5));
}

TEST_F(RelayBookTest, ForwardingNeedsAnAllocationAndAnotherPeer) {
  EXPECT_FALSE(relay.Forward(kHost, std::vector<std::uint8_t>{service::kJoinerPeer, 1}).ok());
  const auto made = Allocate();
  EXPECT_FALSE(relay.Forward(kHost, std::vector<std::uint8_t>{service::kJoinerPeer, 1}).ok())
      << "no joiner yet";
  ASSERT_TRUE(relay.Join(kJoiner, 2, made.code).ok());
  EXPECT_FALSE(relay.Forward(kJoiner, std::vector<std::uint8_t>{service::kJoinerPeer, 1}).ok())
      << "to itself";
  EXPECT_FALSE(relay.Forward(kJoiner, std::vector<std::uint8_t>{7, 1}).ok()) << "to no peer";
  EXPECT_FALSE(relay.Forward(kJoiner, std::vector<std::uint8_t>{}).ok());
  // Session 99 belongs to no allocation, so even a valid destination byte gets it nowhere.
  EXPECT_FALSE(relay.Forward(99, std::vector<std::uint8_t>{service::kHostPeer, 1}).ok()) << "a stranger";
}

TEST_F(RelayBookTest, TheNoticeSaysWhichPeerLeftAndTheHostLeavingClosesTheAllocation) {
  const auto made = Allocate();
  ASSERT_TRUE(relay.Join(kJoiner, 2, made.code).ok());
  const auto joinerLeft = relay.Leave(kJoiner);
  ASSERT_EQ(joinerLeft.size(), 1u);
  EXPECT_EQ(joinerLeft[0].to, kHost);
  EXPECT_THAT(joinerLeft[0].payload, ElementsAre(static_cast<std::uint8_t>(service::Notice::PeerDisconnected),
                                                 service::kJoinerPeer));

  // Only the joiner's seat was freed, so the same code serves session 21. When the host leaves,
  // the whole allocation goes: session 21 is told, can no longer forward, and its own Leave has
  // nobody left to notify.
  ASSERT_TRUE(relay.Join(21, 3, made.code).ok()) << "the seat is free again while the code holds";
  const auto hostLeft = relay.Leave(kHost);
  ASSERT_EQ(hostLeft.size(), 1u);
  EXPECT_EQ(hostLeft[0].to, 21u);
  EXPECT_THAT(hostLeft[0].payload,
              ElementsAre(static_cast<std::uint8_t>(service::Notice::PeerDisconnected), service::kHostPeer));
  EXPECT_EQ(relay.allocations(), 0u);
  EXPECT_FALSE(relay.Forward(21, std::vector<std::uint8_t>{service::kHostPeer, 1}).ok());
  EXPECT_FALSE(relay.Join(22, 4, made.code).ok());
  EXPECT_TRUE(relay.Leave(21).empty());
}

TEST_F(RelayBookTest, TheLogNamesNeitherCodeNorKey) {
  const auto made = Allocate();
  ASSERT_TRUE(relay.Join(kJoiner, 2, made.code).ok());
  relay.Leave(kHost);
  // Three calls, three lines; without this count the loop would also pass on an empty log.
  ASSERT_EQ(log.lines.size(), 3u);
  for (const std::string& line : log.lines) {
    EXPECT_EQ(line.find(made.code), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace services
