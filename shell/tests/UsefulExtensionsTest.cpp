/*
 * Checks three formatting helpers against tables of inputs and expected results: time spans as
 * short text, numbers rounded down to a coarse step, and English ordinals.
 */
#include "shell/utilities/UsefulExtensions.h"

#include <gtest/gtest.h>

using engine::TimeSpan;
using shell::UsefulExtensions;

TEST(UsefulExtensions, TimerStrings) {
  struct Case {
    TimeSpan span;
    bool ignoreSeconds;
    const char* expected;
  };
  // Two units are shown at most. Exactly one day still reads as 24 hours; one second more switches
  // to days. Ignoring seconds keeps the hours even at zero.
  const Case cases[] = {
      {TimeSpan(2, 5, 0, 0), false, "2d 05h"},    {TimeSpan(1, 0, 0, 1), false, "1d 00h"},
      {TimeSpan(1, 0, 0, 0), false, "24h 00min"}, {TimeSpan(3, 7, 0), false, "3h 07min"},
      {TimeSpan(1, 0, 0), false, "1h 00min"},     {TimeSpan(0, 4, 9), false, "4min 09s"},
      {TimeSpan(0, 1, 0), false, "1min 00s"},     {TimeSpan(0, 0, 9), false, "9s"},
      {TimeSpan(0, 0, 0), false, "0s"},           {TimeSpan(0, 4, 9), true, "0h 04min"},
  };
  for (const Case& c : cases) EXPECT_EQ(UsefulExtensions::ToTimerString(c.span, c.ignoreSeconds), c.expected);
}

TEST(UsefulExtensions, Round) {
  // The default step grows with the value, 10 for 57 and 1000 for 9999, but 987654 still uses
  // 10000. Negatives come back unchanged.
  const std::pair<int64_t, int64_t> cases[] = {{9, 9},       {-25, -25},     {10, 10},
                                               {57, 50},     {999, 900},     {1000, 1000},
                                               {9999, 9000}, {12345, 10000}, {987654, 980000}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(UsefulExtensions::Round(value), expected) << value;
  EXPECT_EQ(UsefulExtensions::Round(7, 10), 7);
  EXPECT_EQ(UsefulExtensions::Round(57, 25), 50);
  // A zero step gives 0 instead of dividing, but a negative value is returned before the step
  // matters.
  EXPECT_EQ(UsefulExtensions::Round(57, 0), 0);
  EXPECT_EQ(UsefulExtensions::Round(-5, 0), -5);
}

TEST(UsefulExtensions, Ordinals) {
  // 11 to 13 take "th" in every hundred; zero and negatives get no suffix.
  const std::pair<int, const char*> cases[] = {
      {1, "1st"},   {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {11, "11th"}, {12, "12th"}, {13, "13th"},
      {22, "22nd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {0, "0"},     {-3, "-3"}};
  for (const auto& [number, expected] : cases) EXPECT_EQ(UsefulExtensions::NumberToOrdinal(number), expected);
}
