/*
 * Checks the timing, the player table and the entry button states of LavaChallengeRules. Times go
 * in as tick counts, the start first and then the current moment, so no real clock is read and the
 * limits can be hit to a single tick. A run and its cooldown are both measured from the same
 * start: the run lasts an hour, the cooldown a full day.
 */
#include "progression/rules/LavaChallengeRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace progression {
namespace {

using Rules = LavaChallengeRules;

// One tick is 100 nanoseconds, so ten million of them make a second.
constexpr std::int64_t Second = 10'000'000;
constexpr std::int64_t Minute = 60 * Second;
constexpr std::int64_t Hour = 60 * Minute;
// 10:00 UTC of some day, in ticks since year 1.
constexpr std::int64_t TenOClock = 739'323LL * 24 * Hour + 10 * Hour;

TEST(LavaChallengeRules, PlayersLeftFollowTheTowerTable) {
  const int expected[] = {100, 75, 52, 40, 31, 19, 10, 6};
  for (int level = 0; level <= 7; ++level) EXPECT_EQ(Rules::PlayersLeft(level), expected[level]) << level;
  // Levels outside 0 to 7 get the same 100 as the start of the run.
  for (int level : {-1, 8, 100}) EXPECT_EQ(Rules::PlayersLeft(level), 100) << level;
}

TEST(LavaChallengeRules, TheStartTimeReadsOnlyAsAWholeCountOfTicks) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> ticks;
  };
  // Signs, spaces, fractions and trailing characters are refused, and the last entry is too large
  // for 64 bits. Zero reads as a number, which keeps it distinct from text that can't be read.
  const Case cases[] = {
      {"0", 0},
      {"638800000000000000", 638800000000000000},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12x", std::nullopt},
      {" 12", std::nullopt},
      {"-5", std::nullopt},
      {"1.5", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Rules::ReadStartTicks(c.text), c.ticks) << '"' << c.text << '"';
}

TEST(LavaChallengeRules, ARunAtTenTimesOutAfterElevenAndTheNextOneOpensAtTenTheNextDay) {
  EXPECT_EQ(Rules::MinutesSeconds(Rules::RunTimeLeft(TenOClock, TenOClock + Second)), "59:59");
  EXPECT_EQ(Rules::MinutesSeconds(Rules::RunTimeLeft(TenOClock, TenOClock + 59 * Minute + 30 * Second)),
            "00:30");
  EXPECT_FALSE(Rules::IsTimedOut(TenOClock, TenOClock + Hour));
  // At exactly one hour the run still counts; one tick more times it out.
  EXPECT_TRUE(Rules::IsTimedOut(TenOClock, TenOClock + Hour + 1));
  EXPECT_EQ(Rules::MinutesSeconds(Rules::RunTimeLeft(TenOClock, TenOClock + 2 * Hour)), "00:00");

  // The cooldown counts from the start, whatever the end of the run.
  EXPECT_FALSE(Rules::IsCoolDownActive(true, TenOClock, TenOClock + Hour));
  // Same moment as the check above with only the flag changed: an active run suppresses the
  // cooldown.
  EXPECT_TRUE(Rules::IsCoolDownActive(false, TenOClock, TenOClock + Hour));
  EXPECT_TRUE(Rules::IsCoolDownActive(false, TenOClock, TenOClock + 24 * Hour - 1));
  // The cooldown is already over on the 24 hour tick itself, unlike the run limit, which includes
  // its last tick.
  EXPECT_FALSE(Rules::IsCoolDownActive(false, TenOClock, TenOClock + 24 * Hour));
  EXPECT_FALSE(Rules::IsCoolDownActive(false, 0, TenOClock));  // never started
  EXPECT_EQ(Rules::HoursMinutesSeconds(Rules::CoolDownLeft(TenOClock, TenOClock + Second)), "23:59:59");
  EXPECT_EQ(Rules::HoursMinutesSeconds(Rules::CoolDownLeft(TenOClock, TenOClock + 22 * Hour + 55 * Minute)),
            "01:05:00");
  EXPECT_EQ(Rules::HoursMinutesSeconds(Rules::CoolDownLeft(TenOClock, TenOClock + 25 * Hour)), "00:00:00");
}

TEST(LavaChallengeRules, TheEntryButtonHidesBelowLevelTwentyThenShowsTheRunTheCooldownOrReady) {
  using E = Rules::EntryState;
  struct Case {
    int level;
    bool active;
    bool coolDown;
    E state;
  };
  // Level comes first, so 19 stays hidden even during a run. At 20 with both flags set, the run
  // wins over the cooldown.
  const Case cases[] = {
      {19, false, false, E::Hidden},  {19, true, false, E::Hidden},   {20, false, false, E::Ready},
      {20, true, true, E::RunActive}, {35, false, true, E::CoolDown}, {35, true, false, E::RunActive},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Rules::Entry(c.level, c.active, c.coolDown), c.state) << c.level << c.active << c.coolDown;
}

TEST(LavaChallengeRules, LevelsSevenAndPastEndTheRun) {
  for (int level : {7, 8, 40}) EXPECT_TRUE(Rules::IsOver(level)) << level;
  for (int level : {0, 6}) EXPECT_FALSE(Rules::IsOver(level)) << level;
  // Being over and being invalid are separate questions: 7 ends the run yet still has an entry in
  // the player table.
  for (int level : {-1, 8}) EXPECT_FALSE(Rules::IsValidLevel(level)) << level;
}

}  // namespace
}  // namespace progression
