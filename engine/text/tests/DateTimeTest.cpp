/*
 * Checks DateTime's clock access, formatting, parsing, tick conversions and calendar arithmetic
 * against fixed expected values. Tests on the fixture run under a ManualWallClock, which makes
 * both the current time and the local offset known. That clock is installed process-wide, so SetUp
 * and TearDown must stay paired; the plain DateTime tests install none.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/WallClock.h"

using engine::Culture;
using engine::DateTime;
using engine::DateTimeKind;
using engine::ManualWallClock;
using engine::TimeSpan;
using engine::WallClock;

namespace {

// A manual clock at 2024-03-05 14:07:09.042 UTC in a zone one hour ahead.
class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<ManualWallClock>(DateTime(2024, 3, 5, 14, 7, 9, 42, DateTimeKind::Utc).Ticks(),
                                               TimeSpan(1, 0, 0));
    WallClock::Set(clock_);
  }
  // Without this the fixed time would carry over into later tests of the same process.
  void TearDown() override { WallClock::Set(nullptr); }
  // Current() hands out a const clock, so tests move time through this pointer to the same object.
  std::shared_ptr<ManualWallClock> clock_;
};

}  // namespace

TEST_F(DateTimeTest, NowComesFromTheInjectedClock) {
  EXPECT_EQ(DateTime::UtcNow().ToString("yyyy-MM-ddTHH:mm:ss.fffZ", Culture::Get("fr-FR")),
            "2024-03-05T14:07:09.042Z");
  // 14:07 UTC plus the zone's one hour.
  EXPECT_EQ(DateTime::Now().Hour(), 15);
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  clock_->Advance(TimeSpan::FromSeconds(30));
  EXPECT_EQ(DateTime::UtcNow().Second(), 39);
  // The clock stands still between the two calls, so the local and UTC readings can be compared
  // exactly.
  EXPECT_EQ(DateTime::Now().ToFileTimeUtc(), DateTime::UtcNow().ToFileTimeUtc());
  EXPECT_EQ(DateTime::Today().ToString("yyyy-MM-dd", Culture::Invariant()), "2024-03-05");
}

TEST_F(DateTimeTest, FixedAndIsoFormats) {
  // The clock is set to whole milliseconds, so 1234 more ticks fill the last four of seven
  // fraction digits: 042, then 1234.
  const DateTime utc = DateTime::UtcNow().AddTicks(1234);
  const Culture invariant = Culture::Invariant();
  EXPECT_EQ(utc.ToString("yyyy-MM-ddTHH:mm:ss.fffffffZ", invariant), "2024-03-05T14:07:09.0421234Z");
  EXPECT_EQ(utc.ToString("yyyy-MM-dd", invariant), "2024-03-05");
  EXPECT_EQ(utc.ToIso8601(), "2024-03-05T14:07:09.0421234Z");
  EXPECT_EQ(utc.ToLocalTime().ToIso8601(), "2024-03-05T15:07:09.0421234+01:00");
  EXPECT_EQ(utc.ToString("MMMM", Culture::Get("en-GB")), "March");
  EXPECT_EQ(utc.ToString("dddd d MMMM yyyy", Culture::Get("fr-FR")), "mardi 5 mars 2024");
  // Shows both ways to write literal text, quotes and a backslash; a bare h would be read as an
  // hour field.
  EXPECT_EQ(utc.ToString("h:mm tt 'at' HH\\h", invariant), "2:07 PM at 14h");
  // The fifth of March tells the two orders apart: month first in en-US, day first in fr-FR.
  EXPECT_EQ(utc.ToString("G", Culture::Get("en-US")), "3/5/2024 2:07:09 PM");
  EXPECT_EQ(utc.ToString("G", Culture::Get("fr-FR")), "05/03/2024 14:07:09");
  EXPECT_EQ(utc.ToString("d", invariant), "03/05/2024");
}

TEST_F(DateTimeTest, ParsesWhatItWrites) {
  const DateTime utc = DateTime::UtcNow().AddTicks(1234);
  const auto exact =
      DateTime::ParseExact("2024-03-05T14:07:09.0421234Z", "yyyy-MM-ddTHH:mm:ss.fffffffZ", DateTimeKind::Utc);
  ASSERT_TRUE(exact);
  EXPECT_EQ(*exact, utc);
  EXPECT_EQ(exact->Kind(), DateTimeKind::Utc);

  // The text reads 15:07 at +01:00 and must still come back equal to the 14:07 UTC value.
  const auto roundTrip = DateTime::ParseExact(utc.ToLocalTime().ToIso8601(), "o", DateTimeKind::Utc);
  ASSERT_TRUE(roundTrip);
  EXPECT_EQ(*roundTrip, utc);

  // A day the month lacks, text left over after the pattern, and empty text must be refused rather
  // than adjusted.
  EXPECT_FALSE(DateTime::ParseExact("2024-02-30", "yyyy-MM-dd"));
  EXPECT_FALSE(DateTime::ParseExact("2024-03-05 junk", "yyyy-MM-dd"));
  EXPECT_FALSE(DateTime::ParseExact("", "yyyy-MM-dd"));
}

TEST(DateTime, ParseExactStaysInsideTheText) {
  // The text lives in a block of exactly its size, so a read past its end is caught.
  const std::vector<char> one{'x'};
  const std::string_view text(one.data(), one.size());
  // The explicit lengths keep the NUL characters in the view; built from the bare literal, it
  // would end at the first one.
  EXPECT_FALSE(DateTime::ParseExact(text, std::string_view("x\0\0MMMM", 7)));
  EXPECT_FALSE(DateTime::ParseExact(text, std::string_view("x\0", 2)));
  const std::vector<char> withNul{'2', '0', '2', '4', '\0'};
  const auto parsed = DateTime::ParseExact(std::string_view(withNul.data(), withNul.size()),
                                           std::string_view("yyyy\0", 5), DateTimeKind::Utc);
  ASSERT_TRUE(parsed) << "a NUL in the format matches a NUL in the text";
  EXPECT_EQ(parsed->Year(), 2024);
  // Runs longer than any field read as no date, not as an overflow.
  const std::string digits(40, '9');
  EXPECT_FALSE(DateTime::ParseExact(digits, std::string(40, 'y')));
  EXPECT_FALSE(DateTime::ParseExact("2024-01-01T10:00:00." + digits, "o"));
}

TEST_F(DateTimeTest, GeneralParse) {
  struct Case {
    const char* text;
    const char* culture;
    const char* expectedUtc;  // after ToUniversalTime
  };
  // Rows without an offset are read in the fixture's zone, so 15:07:09 becomes 14:07:09 UTC and
  // midnight on the 5th becomes 23:00 on the 4th.
  const Case cases[] = {
      {"2024-03-05T14:07:09Z", "", "2024-03-05T14:07:09.0000000Z"},
      {"2024-03-05T16:07:09.5+02:00", "", "2024-03-05T14:07:09.5000000Z"},
      {"2024-03-05 15:07:09", "", "2024-03-05T14:07:09.0000000Z"},  // local
      {"2024-03-05", "", "2024-03-04T23:00:00.0000000Z"},
      {"3/5/2024 3:07:09 PM", "en-US", "2024-03-05T14:07:09.0000000Z"},
      {"05/03/2024 15:07", "fr-FR", "2024-03-05T14:07:00.0000000Z"},
  };
  for (const Case& c : cases) {
    const auto parsed = DateTime::Parse(c.text, Culture::Get(c.culture));
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->ToUniversalTime().ToIso8601(), c.expectedUtc) << c.text;
  }
  // Includes a month 13, an hour 25 and, in French day-first order, a day 32.
  for (const char* bad : {"", "yesterday", "2024-13-01", "2024-03-05T25:00", "32/01/2024"}) {
    EXPECT_FALSE(DateTime::Parse(bad, Culture::Get("fr-FR"))) << bad;
  }
}

TEST(DateTime, TicksAndFileTimes) {
  EXPECT_EQ(DateTime(1601, 1, 1).Ticks(), DateTime::FileTimeEpochTicks);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // 999 ms plus 9999 ticks is one tick short of a full second, the last tick of year 9999.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).Ticks(), DateTime::MaxTicks);
  const DateTime t(2024, 3, 5, 14, 7, 9, 42, DateTimeKind::Utc);
  EXPECT_EQ(t.Ticks(), 638452444290420000);
  // The same instant counted from 1601 instead of year 1, so the two numbers differ by
  // FileTimeEpochTicks.
  EXPECT_EQ(t.ToFileTimeUtc(), 133541212290420000);
  EXPECT_EQ(DateTime::FromFileTimeUtc(133541212290420000), t);
  EXPECT_EQ(DateTime::FromFileTimeUtc(133541212290420000).Kind(), DateTimeKind::Utc);
  // File times start at 1601 and both directions are pinned there: -5 reads as the epoch, and the
  // year 1500 gives 0.
  EXPECT_EQ(DateTime::FromFileTimeUtc(-5).Ticks(), DateTime::FileTimeEpochTicks);
  EXPECT_EQ(DateTime(1500, 1, 1).ToFileTimeUtc(), 0);
}

TEST(DateTime, CalendarArithmetic) {
  const DateTime leap(2024, 1, 31, 10, 0, 0);
  // February has no 31st, so the day is pinned to the month's last: 29 in 2024, and 28 when 13
  // months lead to 2025.
  EXPECT_EQ(leap.AddMonths(1).Day(), 29);
  EXPECT_EQ(leap.AddMonths(13).ToString("yyyy-MM-dd HH", Culture::Invariant()), "2025-02-28 10");
  EXPECT_EQ(leap.AddMonths(-1).Month(), 12);
  EXPECT_EQ(DateTime(2024, 3, 4).DayOfWeek(), 1);  // a Monday
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  // Century years are leap years only when divisible by 400, so 1900 and 2000 differ.
  EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
  // The span is 2 days and 1:02:03, and each accessor must return only its own part.
  const TimeSpan span = DateTime(2024, 3, 7, 1, 2, 3) - DateTime(2024, 3, 5);
  EXPECT_EQ(span.Days(), 2);
  EXPECT_EQ(span.Hours(), 1);
  EXPECT_EQ(span.Minutes(), 2);
  EXPECT_EQ(span.Seconds(), 3);
  EXPECT_DOUBLE_EQ(TimeSpan(1, 30, 0).TotalHours(), 1.5);
  // Stepping below the earliest date stops there instead of wrapping around.
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
}
