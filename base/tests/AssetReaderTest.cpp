/*
 * Checks the asset reader through small JSON texts, mostly in tables of cases that cover both
 * accepted and refused input. Each text goes through ParseAsset and then through the reader under
 * test, and refusals are compared with the message a designer would see. The tests share no state,
 * and the table loops print the text of the case that failed.
 */
#include "base/AssetReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace base {
namespace {

// The messages a designer reads, from the reader's rules: "<file>: <field>: <what>".
TEST(AssetReader, ErrorsNameTheFileAndTheField) {
  const AssetField file("shop.json");
  EXPECT_EQ(file.Fail("expected an object").message, "shop.json: expected an object");
  // The parentheses are needed because [] binds tighter than /: without them, [3] would pick a
  // character out of the literal "products".
  EXPECT_EQ((file / "products")[3].Fail("x").message, "shop.json: products[3]: x");
  EXPECT_EQ(((file / "products")[3] / "prices" / "fr-FR").Fail("x").message,
            "shop.json: products[3].prices.fr-FR: x");
  // A reader may label a part of its file: the level a recipe is for.
  EXPECT_EQ(((AssetField("levels.json: level 4") / "CenterStrengths")[0] / "Count").Fail("x").message,
            "levels.json: level 4: CenterStrengths[0].Count: x");
}

TEST(AssetReader, FieldsMustBeExactlyTheKnownOnes) {
  // The path starts at "row" although the parsed value is the whole document: the readers take the
  // position from the caller and don't work it out from the JSON.
  const AssetField at = AssetField("a.json") / "row";
  const struct {
    const char* text;
    const char* error;  // empty: accepted
  } cases[] = {
      {R"({"w": 1, "h": 2})", ""},
      {R"({"w": 1, "h": 2, "note": "x"})", ""},
      {R"({"w": 1})", "a.json: row.h: missing"},
      {R"({"w": 1, "h": 2, "W": 3})", "a.json: row.W: unknown field"},
      {R"([1, 2])", "a.json: row: expected an object"},
      {R"(7)", "a.json: row: expected an object"},
  };
  for (const auto& c : cases) {
    const auto document = ParseAsset(c.text, "a.json");
    // An ASSERT, because value() on a failed parse would throw std::bad_variant_access and hide
    // which text was at fault.
    ASSERT_TRUE(document) << c.text;
    const auto error = CheckFields(document.value(), {"w", "h"}, at, {"note"});
    // No error becomes an empty string, which matches the accepted rows of the table.
    EXPECT_EQ(error ? error->message : "", c.error) << c.text;
  }
}

TEST(AssetReader, BadJsonIsAnErrorNeverAThrow) {
  // In order: an object cut short, a number beyond the range of a double, and a trailing comma.
  for (const char* text : {"{", R"({"n": 1e400})", "[1,]"}) {
    const auto document = ParseAsset(text, "a.json");
    ASSERT_FALSE(document) << text;
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // parser's own wording free to change.
    EXPECT_EQ(document.error().message.rfind("a.json: not valid JSON", 0), 0u) << document.error().message;
  }
}

TEST(AssetReader, WholeNumbersWithinTheirRange) {
  const AssetField at = AssetField("a.json") / "n";
  // With the range 0 to 54 used below, 54 and 55 sit on either side of the upper limit, and 0 and
  // -1 on either side of the lower. 2.0 is refused for being written as a fraction, and the
  // twenty-digit number fits 64 unsigned bits but not signed ones.
  const struct {
    const char* text;
    bool ok;
    std::int64_t value;
  } cases[] = {
      {"0", true, 0},      {"54", true, 54},
      {"55", false, 0},    {"-1", false, 0},
      {"2.5", false, 0},   {"2.0", false, 0},
      {"\"3\"", false, 0}, {"true", false, 0},
      {"null", false, 0},  {"18446744073709551615", false, 0},
  };
  for (const auto& c : cases) {
    const auto read = ReadWhole(ParseAsset(c.text, "a.json").value(), 0, 54, at);
    EXPECT_EQ(read.ok(), c.ok) << c.text;
    if (read.ok()) {
      EXPECT_EQ(read.value(), c.value) << c.text;
    } else {
      EXPECT_EQ(read.error().message, "a.json: n: expected a whole number from 0 to 54") << c.text;
    }
  }
  // The largest signed 64-bit value is accepted and the next one up is refused, which pins the
  // comparison in WholeNumber as strictly greater.
  EXPECT_EQ(WholeNumber(ParseAsset("9223372036854775807", "a.json").value()), INT64_MAX);
  EXPECT_FALSE(WholeNumber(ParseAsset("9223372036854775808", "a.json").value()));
}

TEST(AssetReader, FlagsAreTrueOrFalse) {
  const AssetField at = AssetField("a.json") / "f";
  EXPECT_TRUE(ReadFlag(ParseAsset("true", "a.json").value(), at).value());
  EXPECT_FALSE(ReadFlag(ParseAsset("false", "a.json").value(), at).value());
  // Numbers are not converted to flags, so 1 is refused rather than read as true.
  EXPECT_EQ(ReadFlag(ParseAsset("1", "a.json").value(), at).error().message,
            "a.json: f: expected true or false");
}

TEST(AssetReader, TextsAreStrings) {
  const AssetField at = AssetField("a.json") / "t";
  EXPECT_EQ(ReadText(ParseAsset(R"("Move")", "a.json").value(), at).value(), "Move");
  // An empty string counts as a text; a caller that needs some content has to check for it.
  EXPECT_EQ(ReadText(ParseAsset(R"("")", "a.json").value(), at).value(), "");
  for (const char* text : {"7", "null", "[\"a\"]", "{}"})
    EXPECT_EQ(ReadText(ParseAsset(text, "a.json").value(), at).error().message, "a.json: t: expected a text")
        << text;
}

// Channels by hand: 0x80 / 255 = 0.50196, 0x40 / 255 = 0.25098.
TEST(AssetReader, ColoursAreSixOrEightHexDigits) {
  const AssetField at = AssetField("a.json") / "c";
  const struct {
    const char* text;
    bool ok;
    // The zero defaults let the refused rows leave out their channels, which are never compared.
    float r = 0, g = 0, b = 0, a = 0;
  } cases[] = {
      {R"("#FF8000")", true, 1.0f, 0.50196f, 0.0f, 1.0f},
      {R"("#ff800040")", true, 1.0f, 0.50196f, 0.0f, 0.25098f},
      {R"("#000000")", true, 0.0f, 0.0f, 0.0f, 1.0f},
      {R"("FF8000")", false},
      {R"("#FF800")", false},
      {R"("#FF80004")", false},
      {R"("#GG8000")", false},
      {R"("green")", false},
      {R"(16744448)", false},
  };
  for (const auto& c : cases) {
    const auto read = ReadColour(ParseAsset(c.text, "a.json").value(), at);
    // Ends the whole test on a mismatch, since the lines below call error() or value() according
    // to the result.
    ASSERT_EQ(read.ok(), c.ok) << c.text;
    if (!read.ok()) {
      EXPECT_EQ(read.error().message, R"(a.json: c: expected a colour "#RRGGBB" or "#RRGGBBAA")") << c.text;
      continue;
    }
    // The table rounds to five decimals, hence the tolerance; one step of a channel is 1 / 255,
    // about 0.0039, so a value off by one would still fail.
    EXPECT_NEAR(read.value().r, c.r, 1e-4f) << c.text;
    EXPECT_NEAR(read.value().g, c.g, 1e-4f) << c.text;
    EXPECT_NEAR(read.value().b, c.b, 1e-4f) << c.text;
    EXPECT_NEAR(read.value().a, c.a, 1e-4f) << c.text;
  }
}

}  // namespace
}  // namespace base
