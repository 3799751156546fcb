/*
 * Pins down how the debug screen's text input is checked: the message for a chess layout, whole
 * numbers within their type's range, and a percentage turned into a fraction. Refused numbers come
 * back as an empty optional, which is what EXPECT_FALSE tests; a parsed 0 would count as true.
 */
#include <gtest/gtest.h>

#include "shell/debug/DebugInput.h"

namespace shell {
namespace {

// A valid layout is fifteen characters from 0 to 5. Length is counted in characters and not bytes:
// both non-ASCII cases are sixteen bytes long, yet one has fifteen characters and the other
// fourteen.
TEST(DebugInput, ChessMessages) {
  const struct {
    const char* text;
    const std::string& message;
  } cases[] = {
      {"012345012345012", DebugInput::ChessSet},
      {"000000000000000", DebugInput::ChessSet},
      {"01234501234501a", DebugInput::ChessRangeError},
      {"012345612345012", DebugInput::ChessRangeError},
      {"0123450123450123", DebugInput::ChessLengthError},
      {"", DebugInput::ChessLengthError},
      {"01234", DebugInput::ChessLengthError},
      // Fifteen characters, one of them two bytes long: a wrong digit, not a wrong length.
      {"01234501234501\xc3\xa9", DebugInput::ChessRangeError},
      {"0123450123450\xe2\x82\xac", DebugInput::ChessLengthError},  // fourteen characters
  };
  for (const auto& c : cases) EXPECT_EQ(DebugInput::CheckChess(c.text), c.message) << c.text;
}

TEST(DebugInput, WholeNumbers) {
  EXPECT_EQ(DebugInput::ParseInt("42"), 42);
  EXPECT_EQ(DebugInput::ParseInt(" -7 "), -7);
  EXPECT_EQ(DebugInput::ParseInt("+3"), 3);
  EXPECT_FALSE(DebugInput::ParseInt("4.5"));
  EXPECT_FALSE(DebugInput::ParseInt("ten"));
  EXPECT_FALSE(DebugInput::ParseInt(""));
  EXPECT_FALSE(DebugInput::ParseInt("+-3"));
  // One above the largest 32-bit int: refused rather than wrapped, while ParseLong takes it.
  EXPECT_FALSE(DebugInput::ParseInt("2147483648"));
  EXPECT_EQ(DebugInput::ParseLong("2147483648"), 2147483648LL);
  EXPECT_FALSE(DebugInput::ParseLong("9223372036854775808"));
}

TEST(DebugInput, MetaProgressIsAFractionOfAHundred) {
  EXPECT_FLOAT_EQ(*DebugInput::MetaProgress("100"), 1.0f);
  EXPECT_FLOAT_EQ(*DebugInput::MetaProgress("0"), 0.0f);
  EXPECT_FLOAT_EQ(*DebugInput::MetaProgress("37"), 0.37f);  // not truncated to 0
  // Out of range gives no value; it is not clamped to 1.
  EXPECT_FALSE(DebugInput::MetaProgress("150"));
  EXPECT_FALSE(DebugInput::MetaProgress("-5"));
  EXPECT_FALSE(DebugInput::MetaProgress("half"));
}

}  // namespace
}  // namespace shell
