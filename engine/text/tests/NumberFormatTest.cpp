/*
 * Checks number formatting, culture data and composite texts through tables of exact expected
 * strings. Format turns one value into text under a format and a culture, and TryFormat places
 * such texts into numbered fields with optional widths. Both report bad input through a result
 * that is tested with ok() before its value is used. TextFormat::Format instead returns the
 * composite text unchanged when it cannot be filled in. The current culture is shared state, so
 * the test that changes it puts it back.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/text/TextFormat.h"

using engine::Culture;
using engine::FormatArg;
using engine::NumberFormat::Format;

namespace {

// One table row. FormatArg accepts integers, floating point, booleans and text, so a single table
// can mix them.
struct Case {
  FormatArg value;
  const char* format;
  const char* culture;
  const char* expected;
};

// The fr-FR group separator. It takes several bytes in UTF-8, so grouping code cannot assume a
// one-byte separator.
const char* const kNarrowNbsp = "\u202f";

}  // namespace

TEST(NumberFormat, FormatsLikeTheGameExpects) {
  const std::string fr1234 = std::string("1") + kNarrowNbsp + "234" + kNarrowNbsp + "567";
  // Halves round away from zero (0.125 becomes 0.13), and a negative that rounds to zero loses its
  // sign. LLONG_MIN is listed because its magnitude does not fit a long long. With an empty format
  // a double turns to exponent form at 1e15 but not at 1e14. Size alone does not decide this for
  // floats: 1e7f prints as 1E+07 while the larger 16777216.0f prints in full.
  const Case cases[] = {
      {1234567LL, "N0", "", "1,234,567"},
      {1234567LL, "N0", "en-US", "1,234,567"},
      {1234567LL, "N0", "en-GB", "1,234,567"},
      {-1234567LL, "N0", "", "-1,234,567"},
      {LLONG_MIN, "N0", "", "-9,223,372,036,854,775,808"},
      {999LL, "N0", "", "999"},
      {0LL, "N0", "", "0"},
      {1234.5, "N0", "", "1,235"},
      {1234.5678, "N2", "", "1,234.57"},
      {2.5, "F1", "", "2.5"},
      {0.125, "F2", "", "0.13"},
      {-0.001, "F2", "", "0.00"},
      {0.1f, "F2", "", "0.10"},
      {7LL, "F1", "", "7.0"},
      {3.14159, "0.00", "", "3.14"},
      {3.0, "0.00", "", "3.00"},
      {1.25, "0.#", "", "1.3"},
      {1.0, "0.#", "", "1"},
      {1.5, "0.#", "fr-FR", "1,5"},
      {12.0, "0.#k", "", "12k"},
      {5LL, "00", "", "05"},
      {1234567LL, "#,##0", "", "1,234,567"},
      {7LL, "D2", "", "07"},
      {123LL, "D2", "", "123"},
      {1.5, "", "fr-FR", "1,5"},
      {0.1f, "", "", "0.1"},
      {1e15, "", "", "1E+15"},
      {1e14, "", "", "100000000000000"},
      {0.00001, "", "", "1E-05"},
      {0.0001, "", "", "0.0001"},
      {1e7f, "", "", "1E+07"},
      {16777216.0f, "", "", "16777216"},
      {true, "", "", "True"},
      {"text", "N0", "", "text"},
  };
  for (const Case& c : cases) {
    auto text = Format(c.value, c.format, Culture::Get(c.culture));
    // ASSERT leaves the test here, so value() is not called on a failed result.
    ASSERT_TRUE(text.ok()) << c.format;
    EXPECT_EQ(text.value(), c.expected) << "format " << c.format << " culture " << c.culture;
  }
  EXPECT_EQ(Format(1234567LL, "N0", Culture::Get("fr-FR")).value(), fr1234);
}

TEST(NumberFormat, UnknownFormatsAreErrors) {
  EXPECT_FALSE(Format(1LL, "Q", Culture::Invariant()).ok());
  // D2 is accepted for the integers in the table above but is an error for a floating-point value.
  EXPECT_FALSE(Format(1.5, "D2", Culture::Invariant()).ok());
}

TEST(Culture, SeparatorsAndMonthNames) {
  EXPECT_EQ(Culture::Invariant().GroupSeparator(), ",");
  EXPECT_EQ(Culture::Invariant().DecimalSeparator(), ".");
  EXPECT_EQ(Culture::Get("fr-FR").DecimalSeparator(), ",");
  EXPECT_EQ(Culture::Get("fr-FR").GroupSeparator(), kNarrowNbsp);
  EXPECT_EQ(Culture::Get("en-GB").MonthName(3), "March");
  EXPECT_EQ(Culture::Invariant().MonthName(12), "December");
  EXPECT_EQ(Culture::Get("fr-FR").MonthName(1), "janvier");
  EXPECT_EQ(Culture::Get("en-US").AbbreviatedMonthName(9), "Sep");
  EXPECT_EQ(Culture::Get("en-US").DayName(0), "Sunday");
  // Months count from 1 and days from 0, which is Sunday. A month past 12 gives an empty name.
  EXPECT_EQ(Culture::Get("en-US").MonthName(13), "");
}

TEST(Culture, CurrentCultureIsSettable) {
  // ToString is given no culture and follows the current one. EXPECT carries on after a mismatch,
  // so the restore below is still reached and later tests do not inherit decimal commas.
  const Culture before = Culture::Current();
  Culture::SetCurrent(Culture::Get("fr-FR"));
  EXPECT_EQ(engine::NumberFormat::ToString(2.5, "F1"), "2,5");
  Culture::SetCurrent(before);
}

TEST(TextFormat, CompositeTexts) {
  using engine::TextFormat::TryFormat;
  const Culture invariant = Culture::Invariant();
  EXPECT_EQ(TryFormat(invariant, "{0:N0}$", {1234567LL}).value(), "1,234,567$");
  EXPECT_EQ(TryFormat(invariant, "${0:N0}", {2000LL}).value(), "$2,000");
  EXPECT_EQ(TryFormat(invariant, "{1} of {0:F2}", {1.5, "two"}).value(), "two of 1.50");
  EXPECT_EQ(TryFormat(invariant, "{0}_{1}", {12, 34}).value(), "12_34");
  // Doubled braces stand for literal ones: "{{" gives "{", "{0}" gives 5 and "}}" gives "}".
  EXPECT_EQ(TryFormat(invariant, "{{{0}}}", {5}).value(), "{5}");
  // A positive width pads on the left and a negative one on the right.
  EXPECT_EQ(TryFormat(invariant, "[{0,4}|{1,-3}]", {7, "ab"}).value(), "[   7|ab ]");
  EXPECT_EQ(TryFormat(Culture::Get("fr-FR"), "{0:0.#}m", {2.5}).value(), "2,5m");
  EXPECT_FALSE(TryFormat(invariant, "{1}", {5}).ok());
  EXPECT_FALSE(TryFormat(invariant, "{0", {5}).ok());
  EXPECT_FALSE(TryFormat(invariant, "x}", {}).ok());
  // Field widths a translator mistyped must not blow up into huge texts.
  EXPECT_EQ(TryFormat(invariant, "{0,999999}", {1}).value().size(), 999999u);
  // The first two are one past the widest accepted field. The last has a magnitude that does not
  // fit an int.
  for (const char* absurd : {"{0,1000000}", "{0,-1000000}", "{0,2147483647}", "{0,-2147483648}"}) {
    EXPECT_FALSE(TryFormat(invariant, absurd, {1}).ok()) << absurd;
  }
  EXPECT_EQ(engine::TextFormat::Format("{3}", 1), "{3}");
}

TEST(TextFormat, TheWholeTextIsCappedNotOnlyEachField) {
  using engine::TextFormat::TryFormat;
  const Culture invariant = Culture::Invariant();
  // 2 KB of wide fields would come to 200 MB.
  std::string composite;
  while (composite.size() < 2000) composite += "{0,999999}";
  const auto wide = TryFormat(invariant, composite, {1});
  ASSERT_FALSE(wide.ok());
  EXPECT_NE(wide.error().message.find("longer than 1048576 bytes"), std::string::npos)
      << wide.error().message;
  // Up to the cap everything is written.
  EXPECT_EQ(TryFormat(invariant, "{0,999999}{0,48577}", {1}).value().size(), 1048576u);
  // 999999 + 48577 is exactly 1048576, so one more literal character or one more column of width
  // is too much.
  EXPECT_FALSE(TryFormat(invariant, "{0,999999}{0,48577}x", {1}).ok());
  EXPECT_FALSE(TryFormat(invariant, "{0,999999}{0,48578}", {1}).ok());
  EXPECT_FALSE(TryFormat(invariant, "{0,-999999}{0,-999999}", {1}).ok());
  EXPECT_EQ(engine::TextFormat::Format(composite, 1), composite) << "Format keeps the text as it was";
}
