/*
 * Checks that sealed frames open again on the intended side and nowhere else. The channel tests
 * run a key exchange for both ends in one process, seal on one end and open on the other, so
 * direction and order matter. The relay test builds its cipher straight from a 32-byte key and
 * passes a source number with each call, so one object both seals and opens.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "online/net/wire/SecureChannel.h"

namespace online::net::service {
namespace {

using ::testing::ElementsAre;

struct Pair {
  Pair()
      : client(clientSide.AsClient(serverSide.publicKey()).value()),
        server(serverSide.AsServer(clientSide.publicKey()).value()) {}
  // The key exchanges stand before the channels because members are initialised in declaration
  // order, and each channel needs both exchanges.
  KeyExchange clientSide;
  KeyExchange serverSide;
  SecureChannel client;
  SecureChannel server;
};

TEST(SecureChannels, FramesOpenOnTheOtherSideInOrderBothWays) {
  Pair p;
  const auto first = p.client.Seal(3, std::vector<std::uint8_t>{1, 2});
  const auto second = p.client.Seal(3, std::vector<std::uint8_t>{3});
  EXPECT_THAT(*p.server.Open(3, first), ElementsAre(1, 2));
  EXPECT_THAT(*p.server.Open(3, second), ElementsAre(3));
  EXPECT_THAT(*p.client.Open(4, p.server.Seal(4, std::vector<std::uint8_t>{9})), ElementsAre(9));
}

TEST(SecureChannels, AChangedRelabelledReplayedOrReflectedFrameDoesNotOpen) {
  Pair p;
  const auto frame = p.client.Seal(3, std::vector<std::uint8_t>{1, 2, 3});
  auto changed = frame;
  changed[0] ^= 1;
  EXPECT_FALSE(p.server.Open(3, changed));
  EXPECT_FALSE(p.server.Open(5, frame)) << "the kind is sealed with the payload";
  EXPECT_FALSE(p.client.Open(3, frame)) << "a frame sent back to its sender";
  EXPECT_FALSE(p.server.Open(3, std::vector<std::uint8_t>(4, 0))) << "too short to hold a seal";
  // The refused attempts above must not use up the frame: the genuine one still opens here, and
  // after that it counts as seen.
  ASSERT_TRUE(p.server.Open(3, frame));
  EXPECT_FALSE(p.server.Open(3, frame)) << "the same frame twice";
}

TEST(SecureChannels, AnotherConnectionsKeysOpenNothing) {
  Pair a;
  Pair b;
  EXPECT_FALSE(b.server.Open(3, a.client.Seal(3, std::vector<std::uint8_t>{1})));
}

TEST(RelayCiphers, BytesOpenOnlyWithTheKeyAndTheSourceTheyWereSealedFor) {
  std::array<std::uint8_t, 32> key{};
  key[0] = 7;
  std::array<std::uint8_t, 32> otherKey = key;
  otherKey[1] = 1;
  const RelayCipher cipher(key);
  const auto sealed = cipher.Seal(1, std::vector<std::uint8_t>{5, 6});
  EXPECT_THAT(*cipher.Open(1, sealed), ElementsAre(5, 6));
  EXPECT_FALSE(cipher.Open(0, sealed)) << "stamped with another source";
  EXPECT_FALSE(RelayCipher(otherKey).Open(1, sealed));
  // Flips the top bit of each byte in turn, so no part of the sealed output may change unnoticed.
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    auto tampered = sealed;
    tampered[i] ^= 0x80;
    EXPECT_FALSE(cipher.Open(1, tampered)) << "byte " << i;
  }
  EXPECT_NE(cipher.Seal(1, std::vector<std::uint8_t>{5, 6}), sealed) << "a fresh nonce each time";
}

}  // namespace
}  // namespace online::net::service
