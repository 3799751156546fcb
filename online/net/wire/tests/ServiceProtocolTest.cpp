/*
 * Sends requests and replies through their encoders and parsers, then gives the request parser
 * damaged bytes. A request carries its own op, while a reply is encoded and parsed with the op
 * passed alongside, so both calls must name the same one.
 */
#include <gtest/gtest.h>

#include "online/net/wire/ServiceProtocol.h"

namespace online::net::service {
namespace {

TEST(ServiceProtocol, EveryRequestReadsBackAsWritten) {
  Request q;
  q.id = 77;
  q.token[3] = 9;
  q.environment = "production";
  q.lobbyId = 1ULL << 40;
  q.playerId = 12345;
  q.name = "Hall";
  q.maxPlayers = 2;
  q.isPrivate = true;
  q.stake = -5;
  q.relayCode = "ABC234";
  q.averageRating = 1500;
  for (int op = 1; op <= 9; ++op) {
    q.op = static_cast<Op>(op);
    const auto read = ParseRequest(EncodeRequest(q));
    ASSERT_TRUE(read.ok()) << op << ": " << read.error().message;
    EXPECT_EQ(read.value().id, 77u);
    EXPECT_EQ(read.value().token, q.token);
    // Comparing the re-encoded bytes covers whatever fields an op carries, without listing them op
    // by op.
    EXPECT_EQ(EncodeRequest(read.value()), EncodeRequest(q)) << op;
  }
}

TEST(ServiceProtocol, ARequestCutShortOrWithBytesLeftOverIsRefused) {
  Request q;
  q.op = Op::LobbyRemovePlayer;
  q.lobbyId = 300;
  q.playerId = 400;
  const auto bytes = EncodeRequest(q);
  // Runs through each proper prefix, from no bytes at all to one byte short.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_FALSE(ParseRequest(std::span(bytes).first(size)).ok()) << size;
  }
  auto longer = bytes;
  longer.push_back(1);
  EXPECT_FALSE(ParseRequest(longer).ok());
  auto unknown = bytes;
  unknown[4] = 0;
  EXPECT_FALSE(ParseRequest(unknown).ok());
}

TEST(ServiceProtocol, RepliesReadBackAndAQueryCarriesAtMostTenEntries) {
  Reply p;
  p.id = 5;
  // Twelve entries go in and ten come back: the surplus is dropped and the reply still parses.
  p.entries.resize(12);
  p.entries[0].name = "Hall";
  p.entries[0].relayCode = "XYZ789";
  const auto read = ParseReply(Op::LobbyQuery, EncodeReply(Op::LobbyQuery, p));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value().entries.size(), 10u);
  EXPECT_EQ(read.value().entries[0].relayCode.str(), "XYZ789");

  // A refusal is itself a well-formed reply, so parsing succeeds and the reason arrives in its
  // error text.
  Reply refused;
  refused.status = Status::Refused;
  refused.error = "no such lobby";
  EXPECT_EQ(ParseReply(Op::LobbyJoin, EncodeReply(Op::LobbyJoin, refused)).value().error.str(),
            "no such lobby");
}

}  // namespace
}  // namespace online::net::service
