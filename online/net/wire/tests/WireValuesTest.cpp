/*
 * Pins the bytes of plain values and checks that the reader refuses malformed ones. Values must be
 * read in the order they were written, since the bytes do not say what type comes next. A failed
 * read hands back zero or an empty text, so the failure shows in the reader's state and in Finish,
 * which also fails when bytes are left over.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "online/net/wire/WireReader.h"
#include "online/net/wire/WireValues.h"
#include "online/net/wire/WireWriter.h"
#include "online/net/wire/tests/WireBytes.h"

namespace online::net {
namespace {

using testing::Hex;

// Low bytes come first: 240 is F0 00 00 00, and 1.0f, whose bits are 0x3F800000, is 00 00 80 3F. A
// coordinate is three 32-bit integers in a row. A text is a 32-bit byte count followed by its
// bytes, here 2 and then 55 53.
TEST(WireValues, PlainValuesAreLittleEndian) {
  WireWriter w;
  w.WriteBool(true);
  w.WriteBool(false);
  w.WriteInt32(-2);
  w.WriteInt32(240);
  w.WriteFloat(1.0f);
  w.WriteFloat(240.0f);
  w.WriteHexCoord({1, -2, 1});
  w.WriteText(FixedText("US"));
  EXPECT_EQ(w.bytes(), Hex("01 00 FE FF FF FF F0 00 00 00 00 00 80 3F 00 00 70 43"
                           "01 00 00 00 FE FF FF FF 01 00 00 00 02 00 00 00 55 53"));

  WireReader r(w.bytes());
  EXPECT_TRUE(r.ReadBool());
  EXPECT_FALSE(r.ReadBool());
  EXPECT_EQ(r.ReadInt32(), -2);
  EXPECT_EQ(r.ReadInt32(), 240);
  EXPECT_EQ(r.ReadFloat(), 1.0f);
  EXPECT_EQ(r.ReadFloat(), 240.0f);
  EXPECT_EQ(r.ReadHexCoord(), (board::HexCoord{1, -2, 1}));
  EXPECT_EQ(r.ReadText().view(), "US");
  EXPECT_TRUE(r.Finish().ok());
}

// Reading is laxer than writing, which gives 01 for true.
TEST(WireValues, AnyNonZeroByteReadsAsTrue) {
  for (const char* byte : {"01", "02", "80", "FF"}) {
    const auto bytes = Hex(byte);
    WireReader r(bytes);
    EXPECT_TRUE(r.ReadBool()) << byte;
  }
}

// Each payload is bad in one way; the reader must say so instead of handing out a value.
struct BadPayload {
  std::string_view what;
  std::string_view bytes;
  // Picks the read to run on the bytes. With BoolThenEnd the read itself succeeds, and it is
  // Finish that must object to the second byte.
  enum Kind { Int32, Float, Coord, Text, BoolThenEnd } kind;
};
// Several texts have a correct count but break UTF-8. C0 AF would decode to 2F, a slash that fits
// in one byte; ED A0 80 to U+D800, a surrogate; F4 90 80 80 to U+110000, one past the last code
// point. The count 1E is 30, one more than the longest text read back below.
constexpr BadPayload kBadPayloads[] = {
    {"integer cut short", "01 02 03", BadPayload::Int32},
    {"empty integer", "", BadPayload::Int32},
    {"NaN", "00 00 C0 7F", BadPayload::Float},
    {"signalling NaN", "01 00 80 7F", BadPayload::Float},
    {"plus infinity", "00 00 80 7F", BadPayload::Float},
    {"minus infinity", "00 00 80 FF", BadPayload::Float},
    {"coordinate cut short", "01 00 00 00 FE FF FF FF 01 00 00", BadPayload::Coord},
    {"negative text length", "FF FF FF FF", BadPayload::Text},
    {"text of 30 bytes",
     "1E 00 00 00 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 "
     "61 61 61 61",
     BadPayload::Text},
    {"text shorter than its count", "05 00 00 00 61 62 63 64", BadPayload::Text},
    {"text count cut short", "02 00 00", BadPayload::Text},
    {"over-long slash", "02 00 00 00 C0 AF", BadPayload::Text},
    {"over-long three-byte form", "03 00 00 00 E0 80 AF", BadPayload::Text},
    {"over-long four-byte form", "04 00 00 00 F0 80 80 AF", BadPayload::Text},
    {"surrogate", "03 00 00 00 ED A0 80", BadPayload::Text},
    {"above U+10FFFF", "04 00 00 00 F4 90 80 80", BadPayload::Text},
    {"lead byte F5", "04 00 00 00 F5 80 80 80", BadPayload::Text},
    {"lone continuation byte", "01 00 00 00 80", BadPayload::Text},
    {"character cut short", "02 00 00 00 E2 82", BadPayload::Text},
    {"trailing byte", "01 00", BadPayload::BoolThenEnd},
};

TEST(WireValues, EveryBadPayloadIsRejected) {
  for (const BadPayload& c : kBadPayloads) {
    const auto bytes = Hex(c.bytes);
    WireReader r(bytes);
    switch (c.kind) {
      case BadPayload::Int32:
        EXPECT_EQ(r.ReadInt32(), 0) << c.what;
        break;
      case BadPayload::Float:
        EXPECT_EQ(r.ReadFloat(), 0.0f) << c.what;
        break;
      case BadPayload::Coord:
        EXPECT_EQ(r.ReadHexCoord(), board::HexCoord{}) << c.what;
        break;
      case BadPayload::Text:
        EXPECT_TRUE(r.ReadText().empty()) << c.what;
        break;
      case BadPayload::BoolThenEnd:
        r.ReadBool();
        break;
    }
    // Zero and an empty text are also legal values, so the results above do not prove a refusal;
    // the status does.
    const base::Status status = r.Finish();
    EXPECT_FALSE(status.ok()) << c.what;
  }
}

TEST(WireValues, AFaultStopsEveryLaterRead) {
  // After a bad nibble the following integer must not be read out of the wrong bytes.
  const auto bytes = Hex("00 05 00 00 00");
  WireReader r(bytes);
  // The low nibble of 00 is 0, which is no valid byte count, so this read fails. A reader that
  // carried on would take 05 00 00 00 for the integer 5 instead of giving 0.
  r.ReadPackedUInt64();
  EXPECT_EQ(r.ReadInt32(), 0);
  EXPECT_NE(r.error().find("nibble"), std::string::npos) << r.error();
}

// The limit counts bytes, not characters: "Zoë" takes 4, "東京" takes 6, and seven emoji of 4 bytes
// come to 28, where an eighth would make 32.
TEST(WireValues, TextsOfUpTo29BytesOfEveryWidthReadBack) {
  for (const std::string& text : {std::string(), std::string(29, 'a'), std::string("Zoë"),
                                  std::string("東京"), std::string("🙂🙂🙂🙂🙂🙂🙂")}) {
    WireWriter w;
    w.WriteText(FixedText(text));
    WireReader r(w.bytes());
    EXPECT_EQ(r.ReadText().view(), text);
    EXPECT_TRUE(r.Finish().ok()) << text;
  }
}

}  // namespace
}  // namespace online::net
