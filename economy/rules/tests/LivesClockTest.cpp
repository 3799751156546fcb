#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/rules/LivesClock.h"

namespace economy {
namespace {

using Change = LivesClock::ClockChange;
using Reading = LivesClock::Reading;

TEST(LivesClock, ALifeComesBackForEveryWholeInterval) {
  const LivesClock clock;  // 5 lives, 15 minutes each
  const struct {
    int lives;
    double minutes;
    int after;
    Change change;
    int intervals;
  } cases[] = {
      {4, 0.0, 4, Change::Keep, 0},         {4, 14.99, 4, Change::Keep, 0}, {4, 15.0, 5, Change::Clear, 1},
      {2, 40.0, 4, Change::MoveForward, 2},  // 10 minutes of the third interval keep counting
      {0, 29.0, 1, Change::MoveForward, 1}, {0, 75.0, 5, Change::Clear, 5}, {1, 1e9, 5, Change::Clear, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lives << " lives, " << c.minutes << " min");
    const LivesClock::Refill refill = clock.Check(c.lives, Reading::After(c.minutes));
    EXPECT_EQ(refill.lives, c.after);
    EXPECT_EQ(refill.clock, c.change);
    EXPECT_EQ(refill.intervals, c.intervals);
  }
}

TEST(LivesClock, FullLivesNeedNoClock) {
  const LivesClock clock;
  for (const Reading reading : {Reading::NoClock(), Reading::Garbled(), Reading::After(3)}) {
    const LivesClock::Refill refill = clock.Check(5, reading);
    EXPECT_EQ(refill.lives, 5);
    EXPECT_EQ(refill.clock, Change::Clear);
  }
}

TEST(LivesClock, AMissingClockStartsNowAndOneInTheFutureStartsAgain) {
  const LivesClock clock;
  for (const Reading reading : {Reading::NoClock(), Reading::After(-0.5), Reading::After(-90),
                                Reading::After(std::numeric_limits<double>::quiet_NaN())}) {
    const LivesClock::Refill refill = clock.Check(3, reading);
    EXPECT_EQ(refill.lives, 3);
    EXPECT_EQ(refill.clock, Change::StartNow);
  }
}

TEST(LivesClock, AClockThatCannotBeReadCountsAsNoTimeOwed) {
  const LivesClock clock;
  const LivesClock::Refill refill = clock.Check(0, Reading::Garbled());
  EXPECT_EQ(refill.lives, 5);
  EXPECT_EQ(refill.clock, Change::Clear);
  EXPECT_FALSE(clock.MinutesUntilNextLife(0, Reading::Garbled()));
}

TEST(LivesClock, AnIntervalBelowAMinuteCountsAsOne) {
  LivesClock clock;
  clock.restoreIntervalMinutes = 0;
  const LivesClock::Refill refill = clock.Check(3, Reading::After(1.5));
  EXPECT_EQ(refill.lives, 4);
  EXPECT_EQ(refill.clock, Change::MoveForward);
  EXPECT_EQ(refill.intervals, 1);
}

TEST(LivesClock, TheWaitForTheNextLifeIsNeverNegativeNorLongerThanAnInterval) {
  const LivesClock clock;
  EXPECT_DOUBLE_EQ(*clock.MinutesUntilNextLife(4, Reading::After(0)), 15.0);
  EXPECT_DOUBLE_EQ(*clock.MinutesUntilNextLife(4, Reading::After(10.5)), 4.5);
  EXPECT_FALSE(clock.MinutesUntilNextLife(4, Reading::After(15)));  // due: the check gives it
  EXPECT_FALSE(clock.MinutesUntilNextLife(4, Reading::After(-2)));  // the device's time went back
  EXPECT_FALSE(clock.MinutesUntilNextLife(4, Reading::NoClock()));
  EXPECT_FALSE(clock.MinutesUntilNextLife(5, Reading::After(1)));
}

TEST(LivesClock, TimerTexts) {
  const struct {
    double minutes;
    const char* text;
  } cases[] = {
      {15.0, "15:00"},     {15.0 - 1.0 / 60, "14:59"},
      {1.0 / 60, "00:01"}, {0.5, "00:30"},
      {0.0, "00:00"},      {-3.0, "00:00"},
      {90.0, "90:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(LivesClock::TimerText(c.minutes), c.text) << c.minutes;
}

}  // namespace
}  // namespace economy
