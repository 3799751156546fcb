#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "economy/rules/PriceHelper.h"

namespace economy {
namespace {

TEST(PriceHelper, ReadsTheAmountAndSignOfStorePriceTexts) {
  const struct {
    std::string text;
    PriceAmount amount;
    std::string sign;
  } cases[] = {
      {"$4.99", {499, 2}, "$"},
      {"$0.99", {99, 2}, "$"},
      {"4,99 \xE2\x82\xAC", {499, 2}, " \xE2\x82\xAC"},  // the sign after the number, space kept
      {"1,234.56", {123456, 2}, ""},
      {"$1,234.56", {123456, 2}, "$"},
      {"1.234,56 \xE2\x82\xAC", {123456, 2}, " \xE2\x82\xAC"},
      {"\xC2\xA5"
       "1,200",
       {1200, 0},
       "\xC2\xA5"},  // yen: a comma before three digits groups
      {"\xE2\x82\xA9"
       "73,000",
       {73000, 0},
       "\xE2\x82\xA9"},
      {"Rp 15.000", {15000, 0}, "Rp "},                    // so does a point
      {"1 990 \xE2\x82\xBD", {1990, 0}, " \xE2\x82\xBD"},  // a space groups
      {"1\xC2\xA0"
       "990,50 \xE2\x82\xAC",
       {199050, 2},
       " \xE2\x82\xAC"},  // a no-break space too
      {"CHF 1'234.50", {123450, 2}, "CHF "},
      {"$1,234,567", {1234567, 0}, "$"},
      {"R$ 5,90", {590, 2}, "R$ "},
      {"NT$30", {30, 0}, "NT$"},
      {"\xC2\xA5"
       "6.00",
       {600, 2},
       "\xC2\xA5"},
      {"99 \xE2\x82\xBD", {99, 0}, " \xE2\x82\xBD"},
      {"12 $ 34", {12, 0}, " $ "},  // only the first number; the sign stops at the next digit
      {"5.", {5, 0}, "."},
      {"", {}, ""},
      {"free", {}, ""},
      {"$99999999999999999999.00", {}, ""},  // too long to hold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const PriceHelper::Parsed parsed = PriceHelper::ParsePriceString(c.text);
    EXPECT_EQ(parsed.amount, c.amount) << parsed.amount.units << "e-" << parsed.amount.scale;
    EXPECT_EQ(parsed.currencySymbol, c.sign);
  }
}

TEST(PriceHelper, ThePriceBeforeTheDiscountIsExact) {
  const struct {
    PriceAmount price;
    int discount;
    std::string sign;
    std::string separator;
    std::string expected;
  } cases[] = {
      {{499, 2}, 50, "$", ".", "$9.99"},
      {{99, 2}, 80, "$", ".", "$4.99"},
      {{100, 2}, 90, "$", ".", "$9.99"},  // 1.00 / 0.1 is exactly 10, not a hair above
      {{300, 2}, 70, "$", ".", "$9.99"},  // 3 / 0.3 likewise
      {{499, 2},
       50,
       " \xE2\x82\xAC",
       ".",
       " \xE2\x82\xAC"
       "9.99"},
      {{499, 2}, 50, "", ",", "9,99"},
      {{1200, 0},
       40,
       "\xC2\xA5",
       ".",
       "\xC2\xA5"
       "1999.99"},
      {{123456, 2}, 25, "$", ".", "$1646.99"},  // 1646.08 up to 1647
      {{499, 2}, 0, "$", ".", "$4.99"},
      {{499, 2}, -20, "$", ".", "$4.99"},  // a negative discount is none
      {{499, 2}, 100, "$", ".", "$4.99"},
      {{499, 2}, 150, "$", ".", "$4.99"},
      {{4995, 3}, 100, "$", ".", "$5.00"},  // the real price itself, to two decimals
      {{}, 50, "", ".", "0.00"},            // no price read: nothing to cross out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(PriceHelper::GetFakePrice(c.price, c.discount, c.sign, c.separator), c.expected);
  }
}

TEST(PriceHelper, APriceTooLongForSixtyFourBitsShowsNoEarlierPrice) {
  constexpr std::int64_t Longest = 9223372036854775807;
  const struct {
    PriceAmount price;
    int discount;
    std::string expected;
  } cases[] = {
      // 16 digits, the most a price text is read with: 99 % off needs 10^20 hundredths.
      {{9999999999999999, 0}, 99, ""},
      {{9999999999999999, 0}, 50, "$19999999999999997.99"},  // twice, less a cent: still fits
      {{Longest, 0}, 10, ""},
      {{Longest, 0}, 100, "$9223372036854775807.00"},  // the real price itself, whole
      {{Longest, 2}, 100, "$92233720368547758.07"},
      {{499, 13}, 50, ""},  // more decimals than a price has
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.price.units) + " at " + std::to_string(c.discount));
    EXPECT_EQ(PriceHelper::GetFakePrice(c.price, c.discount, "$"), c.expected);
  }
}

TEST(PriceHelper, ReadPricesGiveTheirPreDiscountText) {
  const auto parsed = PriceHelper::ParsePriceString("$1.00");
  EXPECT_EQ(PriceHelper::GetFakePrice(parsed.amount, 90, parsed.currencySymbol), "$9.99");
  const auto euro = PriceHelper::ParsePriceString("4,99 \xE2\x82\xAC");
  EXPECT_EQ(PriceHelper::GetFakePrice(euro.amount, 50, euro.currencySymbol),
            " \xE2\x82\xAC"
            "9.99");
}

}  // namespace
}  // namespace economy
