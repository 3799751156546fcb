#pragma once

#include <string>
#include <string_view>

#include "economy/rules/PriceAmount.h"

namespace economy {

// Reads the store's localised price texts and works out the crossed-out
// price an offer shows before its discount.
struct PriceHelper {
  struct Parsed {
    PriceAmount amount;
    std::string currencySymbol;
  };

  // The first number of the text with its grouping understood: "1,234.56",
  // "1.234,56 €", "1 990 ₽" and "¥1,200" read as 1234.56, 1234.56, 1990 and
  // 1200; a single "," or "." followed by exactly three digits groups
  // thousands, otherwise it is the decimal separator ("4,99 €" is 4.99).
  // Spaces (also non-breaking ones) and apostrophes between digits group.
  // The sign is the text before the number, or when there is none the text
  // after it up to the next digit ("4,99 €" gives " €"). No number, or one
  // too long to hold, reads as 0 with no sign.
  static Parsed ParsePriceString(std::string_view priceString);

  // The price before a discount of `discountPercent`: the real price divided
  // by what is left to pay, up to the next whole amount, less 0.01 ($4.99 at
  // 50 % shows $9.99), with two decimals after the sign. A discount of 100 %
  // or more, and a price of nothing, show the real price; a negative
  // discount counts as none. A price too long to work out in 64 bits (or
  // with more decimals than a price has) gives an empty text: no earlier
  // price is shown rather than a wrong one.
  static std::string GetFakePrice(const PriceAmount& realPrice, int discountPercent,
                                  const std::string& currencySymbol,
                                  const std::string& decimalSeparator = ".");
};

}  // namespace economy
