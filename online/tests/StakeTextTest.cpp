/*
 * Checks how stake amounts are shortened to k and m, with rounding and the culture's decimal
 * separator.
 */
#include <gtest/gtest.h>

#include "online/StakeText.h"

namespace online {
namespace {

TEST(FormatNumber, ThousandsAndMillionsWithOneDecimalAtMost) {
  const engine::Culture invariant = engine::Culture::Invariant();
  struct Case {
    std::int64_t n;
    const char* text;
  };
  // 1050 is 1.05k and rounds up to 1.1k. 999999 rounds to 1000k and stays in thousands, because
  // the unit follows the amount before rounding.
  for (const Case c :
       {Case{0, "0"}, Case{999, "999"}, Case{1000, "1k"}, Case{1500, "1.5k"}, Case{1050, "1.1k"},
        Case{2000, "2k"}, Case{20000, "20k"}, Case{200000, "200k"}, Case{999999, "1000k"},
        Case{1000000, "1m"}, Case{2000000, "2m"}, Case{2500000, "2.5m"}}) {
    EXPECT_EQ(FormatNumber(c.n, invariant), c.text) << c.n;
  }
}

TEST(FormatNumber, TheDecimalSeparatorIsTheCulturesOwn) {
  EXPECT_EQ(FormatNumber(1500, engine::Culture::Get("fr-FR")), "1,5k");
  EXPECT_EQ(FormatNumber(1000, engine::Culture::Get("fr-FR")), "1k");
}

}  // namespace
}  // namespace online
