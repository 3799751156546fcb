#include <gtest/gtest.h>

#include "online/rules/BlockOffers.h"

namespace online {
namespace {

constexpr std::uint64_t kHost = 0;
constexpr std::uint64_t kJoiner = 1;

TEST(BlockOffers, OnlyTheDefenderAnswersAnOfferItsBoardOpenedAndOnlyOnce) {
  BlockOffers host;
  EXPECT_FALSE(host.Accept(kJoiner));  // nothing offered yet
  EXPECT_EQ(host.Open(kJoiner), 1);
  EXPECT_FALSE(host.Accept(kHost));  // the attacker cannot answer for the defender
  EXPECT_TRUE(host.Accept(kJoiner));
  EXPECT_FALSE(host.Accept(kJoiner));  // a second answer to the same offer
  EXPECT_EQ(host.Answered(), 1);
}

TEST(BlockOffers, TheAnswerStaysUpUntilBothPeersArePastIt) {
  BlockOffers host;
  host.Open(kJoiner);
  ASSERT_TRUE(host.Accept(kJoiner));
  host.Open(kHost);
  EXPECT_FALSE(host.Reset(kHost));   // the joiner is not past offer 1 yet
  EXPECT_FALSE(host.Reset(kHost));   // resets count per sender: another from the host changes nothing
  EXPECT_FALSE(host.Accept(kHost));  // the next offer waits for both
  EXPECT_TRUE(host.Reset(kJoiner));  // both past: the flag may come down
  EXPECT_TRUE(host.Accept(kHost));   // offer 2, the host defending
  EXPECT_FALSE(host.Reset(7));       // no such peer
}

TEST(BlockOffers, EachBoardWaitsForTheAnswerOfItsOwnOfferNumber) {
  BlockOffers peer;
  EXPECT_EQ(peer.Open(kHost), 1);
  EXPECT_FALSE(peer.AnswerFor(1).has_value());
  peer.Told(true);
  EXPECT_EQ(peer.AnswerFor(1), true);
  EXPECT_EQ(peer.Open(kHost), 2);
  EXPECT_FALSE(peer.AnswerFor(2).has_value());  // offer 1's answer is not offer 2's
  peer.Told(false);
  EXPECT_EQ(peer.AnswerFor(2), false);
  EXPECT_FALSE(peer.AnswerFor(0).has_value());
  EXPECT_FALSE(peer.AnswerFor(3).has_value());
}

}  // namespace
}  // namespace online
