/*
 * Exercises the byte-level framing: EncodeFrame builds frames, FrameDecoder cuts a stream back
 * into them, and EncodeCall and DecodeCall handle the payload of a call. Expected bytes are mostly
 * spelled out in hex, so the tests pin the wire format itself and not just that both directions
 * agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "online/net/wire/CallFrame.h"
#include "online/net/wire/Frame.h"
#include "online/net/wire/tests/WireBytes.h"

namespace online::net {
namespace {

using testing::Hex;

// Stops both when no whole frame is left and when the stream is broken, and does not tell which;
// tests about errors call Next themselves.
std::vector<Frame> DrainAll(FrameDecoder& decoder) {
  std::vector<Frame> frames;
  for (;;) {
    auto next = decoder.Next();
    if (!next.ok() || !next.value()) return frames;
    frames.push_back(std::move(*next.value()));
  }
}

TEST(FrameDecoder, AFrameIsItsLengthItsKindAndItsPayload) {
  const std::vector<std::uint8_t> payload = {0xAA, 0xBB, 0xCC};
  // The four length bytes count the payload alone: 3 here, without the kind byte, and 0 for the
  // empty frame below.
  EXPECT_EQ(EncodeFrame(FrameKind::Values, payload), Hex("03 00 00 00 05 AA BB CC"));
  EXPECT_EQ(EncodeFrame(FrameKind::Ready, {}), Hex("00 00 00 00 03"));
}

TEST(FrameDecoder, FramesComeOutWholeHoweverTheBytesArrive) {
  std::vector<std::uint8_t> stream;
  for (const FrameKind kind : {FrameKind::Welcome, FrameKind::CallToHost, FrameKind::Ready}) {
    // Size and content both follow from the kind, so frames differ in length and a mix-up shows:
    // CallToHost is 6, hence the 18 bytes of 6 expected below.
    const std::vector<std::uint8_t> payload(static_cast<std::size_t>(kind) * 3,
                                            static_cast<std::uint8_t>(kind));
    const auto frame = EncodeFrame(kind, payload);
    stream.insert(stream.end(), frame->begin(), frame->end());
  }
  // One byte at a time splits the length field, 4 ends the first piece just before the kind byte,
  // 7 drifts across frame borders, and the last size delivers all three frames at once.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{4}, std::size_t{7}, stream.size()}) {
    FrameDecoder decoder;
    std::vector<Frame> frames;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      decoder.Feed(std::span(stream).subspan(at, std::min(piece, stream.size() - at)));
      for (Frame& f : DrainAll(decoder)) frames.push_back(std::move(f));
    }
    ASSERT_EQ(frames.size(), 3u) << piece;
    EXPECT_EQ(frames[1].kind, static_cast<std::uint8_t>(FrameKind::CallToHost));
    EXPECT_EQ(frames[1].payload, std::vector<std::uint8_t>(18, 6));
    EXPECT_EQ(decoder.buffered(), 0u);
  }
}

TEST(FrameDecoder, SixtyFourKibibytesIsTheLongestFrame) {
  const std::vector<std::uint8_t> longest(kMaxFramePayload, 7);
  const auto bytes = EncodeFrame(FrameKind::Spawn, longest);
  ASSERT_TRUE(bytes);
  FrameDecoder decoder;
  decoder.Feed(*bytes);
  const auto frames = DrainAll(decoder);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].payload.size(), kMaxFramePayload);

  // One byte over the limit gives no frame at all, not a shortened one.
  EXPECT_FALSE(EncodeFrame(FrameKind::Spawn, std::vector<std::uint8_t>(kMaxFramePayload + 1)));
}

TEST(FrameDecoder, ALongerLengthBreaksTheStreamForGood) {
  FrameDecoder decoder;
  decoder.Feed(Hex("01 00 01 00 06"));  // 65537 bytes announced
  EXPECT_FALSE(decoder.Next().ok());
  // A valid frame does not repair the decoder: after a bad length there is no telling where the
  // next frame starts.
  decoder.Feed(*EncodeFrame(FrameKind::Ready, {}));
  EXPECT_FALSE(decoder.Next().ok());
}

TEST(FrameDecoder, AnUnknownKindIsHandedOnForTheLayerToRefuse) {
  FrameDecoder decoder;
  decoder.Feed(Hex("01 00 00 00 FE 00"));
  const auto frames = DrainAll(decoder);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_FALSE(IsFrameKind(frames[0].kind));
  for (const int kind : {0, 8, 255}) EXPECT_FALSE(IsFrameKind(static_cast<std::uint8_t>(kind)));
  for (int kind = 1; kind <= 7; ++kind) EXPECT_TRUE(IsFrameKind(static_cast<std::uint8_t>(kind)));
}

TEST(CallFrame, ObjectIdCallIdThenArguments) {
  const CallFrame call{1, 3941215569u, {0xAB}};
  const auto bytes = EncodeCall(call);
  // 11 is object id 1 in packed form (1 * 16 + 1 byte), 51 2D EA EA is the call id 0xEAEA2D51 in
  // little-endian order, and AB is the argument.
  EXPECT_EQ(bytes, Hex("11 51 2D EA EA AB"));
  const auto decoded = DecodeCall(bytes);
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(decoded.value().objectId, 1u);
  EXPECT_EQ(decoded.value().callId, 3941215569u);
  EXPECT_EQ(decoded.value().arguments, std::vector<std::uint8_t>{0xAB});

  // In turn: nothing at all, no call id, a call id one byte short, and an object id whose length
  // nibble is 0, which the packed form does not allow.
  for (const char* bad : {"", "11", "11 51 2D EA", "00 51 2D EA EA"}) {
    EXPECT_FALSE(DecodeCall(Hex(bad)).ok()) << bad;
  }
}

}  // namespace
}  // namespace online::net
