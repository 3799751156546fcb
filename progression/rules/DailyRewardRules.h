#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progression/rules/DailyTaskList.h"

namespace progression {

// The arithmetic of the daily tasks, on whole day numbers (days since any
// fixed date; the callers count local dates).
//
// A task belongs to a day: day d after the first start (d = 0 on that day)
// has task number (d mod n) + 1 and lies in cycle floor(d / n) of the list.
// A task's completion flag counts for its cycle only: when the list comes
// round again the task can be done and claimed anew.
struct DailyRewardRules {
  static constexpr int NoCrownReward = 50;
  static constexpr float VideoFactor = 1.5f;

  static int Slot(std::int64_t daysSinceStart, int taskCount);
  static int TaskNumber(std::int64_t daysSinceStart, int taskCount) {
    return Slot(daysSinceStart, taskCount) + 1;
  }
  static std::int64_t Cycle(std::int64_t daysSinceStart, int taskCount);

  // Bronze 60, Silver 80, Gold 100, None 50; with the video 1.5 times that, truncated.
  static int RewardAmount(CrownType crown);
  static int VideoRewardAmount(CrownType crown);

  // Blank cells before day 1 of a month whose first day is `dayOfWeek` (0
  // Sunday .. 6 Saturday): weeks start on Monday. 0 for any other value.
  static int EmptyDaysCount(int dayOfWeek);

  // The flags as stored, padded with false up to the list's length (a list
  // grown since the first start); longer lists keep their extra flags.
  static std::vector<bool> PadStatuses(std::vector<bool> statuses, int taskCount);

  // The task's text with {0} for its amount, in English, and its key in the
  // translation sheet.
  static const char* TaskTextFormat(DailyRewardItemToPassType kind);
  static const char* TaskTextKey(DailyRewardItemToPassType kind);
  static std::string TaskText(const DailyRewardItem& item);

  // "hh:mm:ss" of a span of whole seconds (hours of the day, 0 to 23).
  static std::string ClockText(std::int64_t seconds);
};

// One day of the month's calendar.
struct DailyCalendarCell {
  int day = 1;  // of the month
  int slot = 0;
  bool inPast = false;
  bool completed = false;
  bool isCurrentDay = false;
  bool wasPlayable = false;
  CrownType crown = CrownType::None;
};

// The calendar of a month: `blanks` cells, then one cell per day.
struct DailyCalendar {
  int blanks = 0;
  std::vector<DailyCalendarCell> cells;

  // `firstDay` is the day number of the month's first day, `firstDayOfWeek`
  // its weekday (0 Sunday), `today` and `startDay` day numbers. A day counts
  // as completed when its slot's flag is set and it lies in the current
  // cycle, or when it is listed in `doneDays` (days claimed in earlier cycles).
  static DailyCalendar Build(std::int64_t firstDay, int firstDayOfWeek, int daysInMonth, std::int64_t today,
                             std::int64_t startDay, const std::vector<bool>& statuses,
                             const std::vector<std::int64_t>& doneDays, const DailyRewardsSO& list);
};

}  // namespace progression
