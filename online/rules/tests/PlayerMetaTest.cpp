/*
 * Checks the card's wire format against bytes built by hand, so a mistake shared by encoder and
 * decoder cannot hide. Text and Concat build those bytes without the wire classes, and the refusal
 * tests use damaged copies. The last test takes the card through a registered call handler.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "online/net/wire/CallHandlers.h"
#include "online/rules/PlayerMeta.h"

namespace online {
namespace {

std::vector<std::uint8_t> Text(const std::string& text) {
  // The count goes low byte first and only that byte is filled, so this holds for texts up to 255
  // bytes.
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(text.size()), 0, 0, 0};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Filled in member order, country before loadout, which is not the wire order.
const PlayerMeta kCard{"Ada", "US", "012345012345012", "1200", "340", 7};
// Laid out by hand: the loadout travels before the country.
const std::vector<std::uint8_t> kCardBytes =
    Concat({Text("Ada"), Text("012345012345012"), Text("US"), Text("1200"), Text("340"), {7, 0, 0, 0}});

TEST(PlayerMeta, TheCardTravelsNameLoadoutCountryEloPointsStreak) {
  EXPECT_EQ(EncodePlayerMeta(kCard), kCardBytes);
  const auto decoded = DecodePlayerMeta(kCardBytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error().message;
  EXPECT_EQ(decoded.value(), kCard);
}

TEST(PlayerMeta, ANameOf30BytesIsCutBeforeItIsSent) {
  PlayerMeta card = kCard;
  // 28 + 2 = 30 bytes, one over the limit of 29. A cut at 29 would split the é, so the whole
  // letter goes.
  card.Nick = net::FixedText(std::string(28, 'n') + "\xC3\xA9");  // é would end at byte 30
  const auto decoded = DecodePlayerMeta(EncodePlayerMeta(card));
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(decoded.value().Nick.str(), std::string(28, 'n'));
}

TEST(PlayerMeta, ACardThatIsShortLongOrOverlongIsRefused) {
  std::vector<std::uint8_t> longName = kCardBytes;
  longName[0] = 30;  // a name said to be 30 bytes
  std::vector<std::uint8_t> trailing = kCardBytes;
  trailing.push_back(0);
  std::vector<std::uint8_t> shortCard(kCardBytes.begin(), kCardBytes.end() - 1);
  // 0xC0 0xAF is an overlong form that UTF-8 forbids; the rest is well-formed, so only the text
  // check can refuse this card.
  std::vector<std::uint8_t> badUtf8 =
      Concat({{2, 0, 0, 0, 0xC0, 0xAF}, Text("0"), Text("US"), Text("1"), Text("2"), {0, 0, 0, 0}});
  for (const std::vector<std::uint8_t>* bytes : {&longName, &trailing, &shortCard, &badUtf8}) {
    EXPECT_FALSE(DecodePlayerMeta(*bytes).ok());
  }
}

TEST(PlayerMeta, ACallThatCarriesACardDecodesIt) {
  net::CallHandlers calls;
  std::vector<PlayerMeta> got;
  calls.On<PlayerMeta>(net::CallId::SendClientMetaServerRpc,
                       [&](const net::CallContext&, const PlayerMeta& card) { got.push_back(card); });
  const auto* handler = calls.Find(static_cast<std::uint32_t>(net::CallId::SendClientMetaServerRpc));
  ASSERT_NE(handler, nullptr);
  EXPECT_TRUE((*handler)({}, net::EncodeArguments(kCard)).ok());
  EXPECT_FALSE((*handler)({}, std::vector<std::uint8_t>(kCardBytes.begin(), kCardBytes.end() - 2)).ok());
  // The short card must not reach the callback, so only the first call leaves an entry.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], kCard);
}

}  // namespace
}  // namespace online
