/*
 * Maps day numbers onto a repeating task list and derives the rewards, task texts and month view
 * of the daily tasks. For a list that is not empty, the slot is the place within the list and the
 * cycle the pass through it, so cycle x n + slot gives the day back, even before the start. The
 * calendar joins both with the stored flags and the claimed days, one cell per date. No state is
 * kept here; everything comes in as arguments.
 */
#include "progression/rules/DailyRewardRules.h"

#include <algorithm>
#include <cstdio>

namespace progression {

int DailyRewardRules::Slot(std::int64_t daysSinceStart, int taskCount) {
  if (taskCount <= 0) return 0;
  const std::int64_t n = taskCount;
  // The remainder in C++ takes the sign of the dividend, so n is added and reduced again: with 7
  // tasks, day -1 gives (-1 + 7) % 7 = 6.
  return static_cast<int>((daysSinceStart % n + n) % n);
}

std::int64_t DailyRewardRules::Cycle(std::int64_t daysSinceStart, int taskCount) {
  if (taskCount <= 0) return 0;
  const std::int64_t n = taskCount;
  // Floor division: a day before the start belongs to cycle -1.
  return daysSinceStart >= 0 ? daysSinceStart / n : -((-daysSinceStart + n - 1) / n);
}

int DailyRewardRules::RewardAmount(CrownType crown) {
  // Rests on the numeric values of CrownType: the amounts 60, 80 and 100 need Bronze 1, Silver 2
  // and Gold 3.
  return crown == CrownType::None ? NoCrownReward : static_cast<int>(crown) * 20 + 40;
}

int DailyRewardRules::VideoRewardAmount(CrownType crown) {
  return static_cast<int>(static_cast<float>(RewardAmount(crown)) * VideoFactor);
}

int DailyRewardRules::EmptyDaysCount(int dayOfWeek) {
  if (dayOfWeek < 0 || dayOfWeek > 6) return 0;
  // Sunday (0) gives 6 blanks, Monday (1) none and Saturday (6) gives 5.
  return (dayOfWeek + 6) % 7;
}

std::vector<bool> DailyRewardRules::PadStatuses(std::vector<bool> statuses, int taskCount) {
  if (static_cast<int>(statuses.size()) < taskCount)
    statuses.resize(static_cast<std::size_t>(taskCount), false);
  return statuses;
}

const char* DailyRewardRules::TaskTextFormat(DailyRewardItemToPassType kind) {
  using K = DailyRewardItemToPassType;
  switch (kind) {
    case K::Level:
      return "Complete {0} levels";
    case K::Chess:
      return "Collect {0} chess";
    case K::Money:
      return "Collect ${0}";
    case K::AnyRing:
      return "Collect {0} any rings";
    case K::BrowseRing:
      return "Collect {0} bronze rings";
    case K::SilverRing:
      return "Collect {0} silver rings";
    case K::GoldRing:
      return "Collect {0} gold rings";
    case K::DiamondRing:
      return "Collect {0} diamond rings";
    case K::DoubleDiamondRing:
      return "Collect {0} double diamond rings";
    case K::TrippleDiamondRing:
      return "Collect {0} triple diamond rings";
    case K::MegaRing:
      return "Collect {0} mega rings";
  }
  // Reached only by a value that matches none of the cases.
  return "Collect {0} items";
}

const char* DailyRewardRules::TaskTextKey(DailyRewardItemToPassType kind) {
  using K = DailyRewardItemToPassType;
  switch (kind) {
    case K::Level:
      return "Daily.task.level";
    case K::Chess:
      return "Daily.task.chess";
    case K::Money:
      return "Daily.task.money";
    case K::AnyRing:
      return "Daily.task.anyring";
    case K::BrowseRing:
      return "Daily.task.bronzering";
    case K::SilverRing:
      return "Daily.task.silverring";
    case K::GoldRing:
      return "Daily.task.goldring";
    case K::DiamondRing:
      return "Daily.task.diamondring";
    case K::DoubleDiamondRing:
      return "Daily.task.doublediamondring";
    case K::TrippleDiamondRing:
      return "Daily.task.triplediamondring";
    case K::MegaRing:
      return "Daily.task.megaring";
  }
  return "Daily.task.items";
}

std::string DailyRewardRules::TaskText(const DailyRewardItem& item) {
  std::string text = TaskTextFormat(item.ItemToPass);
  const auto at = text.find("{0}");
  // Only the placeholder is replaced, so the dollar sign in "Collect ${0}" stays: an amount of 500
  // reads "Collect $500".
  if (at != std::string::npos) text.replace(at, 3, std::to_string(item.ItemToCompleteDailyTaskAmount));
  return text;
}

std::string DailyRewardRules::ClockText(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  char text[16];
  // Whole days drop out: 90061 seconds, a day and 01:01:01, print as "01:01:01". Each part has two
  // digits, so the text fits the buffer.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

DailyCalendar DailyCalendar::Build(std::int64_t firstDay, int firstDayOfWeek, int daysInMonth,
                                   std::int64_t today, std::int64_t startDay,
                                   const std::vector<bool>& statuses,
                                   const std::vector<std::int64_t>& doneDays, const DailyRewardsSO& list) {
  DailyCalendar calendar;
  calendar.blanks = DailyRewardRules::EmptyDaysCount(firstDayOfWeek);
  const int n = list.Count();
  const std::int64_t currentCycle = DailyRewardRules::Cycle(today - startDay, n);
  for (int day = 1; day <= daysInMonth; ++day) {
    const std::int64_t date = firstDay + day - 1;
    const std::int64_t d = date - startDay;
    DailyCalendarCell cell;
    cell.day = day;
    cell.slot = DailyRewardRules::Slot(d, n);
    cell.inPast = date < today;
    cell.isCurrentDay = date == today;
    cell.wasPlayable = date >= startDay;
    // A slot beyond the stored flags reads as not done.
    const bool flagged = static_cast<std::size_t>(cell.slot) < statuses.size() &&
                         statuses[static_cast<std::size_t>(cell.slot)];
    const bool sameCycle = DailyRewardRules::Cycle(d, n) == currentCycle;
    // A slot can occur several times in a month, so its flag counts only for the date in the
    // current cycle. The claimed days are compared with d, so they must be counted from the start
    // day, not given as dates.
    cell.completed = (sameCycle && flagged && date <= today) ||
                     std::find(doneDays.begin(), doneDays.end(), d) != doneDays.end();
    // Slots start at 0 but GetItemByDay counts from 1.
    cell.crown = list.GetItemByDay(cell.slot + 1).crownType;
    calendar.cells.push_back(cell);
  }
  return calendar;
}

}  // namespace progression
