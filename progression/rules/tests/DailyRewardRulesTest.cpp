/*
 * Covers the daily tasks: which task falls on which day, what it pays, how the month's calendar
 * looks and how the task list is read from JSON. Days are counted from the day the feature
 * started, and that count is split into a cycle and a place within the list. The calendar combines
 * the two, since the status flags describe the current cycle while earlier completions come as a
 * separate list of days. The parser tests change one spot in a valid text and expect an error that
 * names the field.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "progression/rules/DailyRewardRules.h"
#include "progression/rules/DailyTaskList.h"

namespace progression {
namespace {

using K = DailyRewardItemToPassType;

// Amounts run from 1 to 7, so an amount tells which item was picked. The gold crown on the last
// item alone makes slot 6 easy to find in the calendar.
DailyRewardsSO SevenTasks() {
  DailyRewardsSO list;
  for (int i = 0; i < 7; ++i)
    list.DailyRewardItems.push_back({K::Chess, i + 1, i == 6 ? CrownType::Gold : CrownType::None});
  return list;
}

TEST(DailyTaskNumber, WalksTheListDayByDayAndComesRoundAgain) {
  // A list of 7 started on a Wednesday: Wednesday is task 1, the next Tuesday 7,
  // the Wednesday after task 1 again, in the list's next cycle.
  struct Case {
    long long days;
    int task;
    long long cycle;
  };
  // Days before the start need division that rounds down, where C++ rounds toward zero: -8 is
  // cycle -2 with remainder 6, hence task 7. Plain division would give -1 and a negative
  // remainder.
  for (const Case c : {Case{0, 1, 0}, Case{1, 2, 0}, Case{6, 7, 0}, Case{7, 1, 1}, Case{13, 7, 1},
                       Case{14, 1, 2}, Case{-1, 7, -1}, Case{-7, 1, -1}, Case{-8, 7, -2}}) {
    EXPECT_EQ(DailyRewardRules::TaskNumber(c.days, 7), c.task) << c.days;
    EXPECT_EQ(DailyRewardRules::Cycle(c.days, 7), c.cycle) << c.days;
  }
  EXPECT_EQ(DailyRewardRules::TaskNumber(5, 1), 1);
}

TEST(DailyTaskList, TaskNumberPicksItsItemModuloTheList) {
  const DailyRewardsSO list = SevenTasks();
  EXPECT_EQ(list.GetTotalItemsToComplete(1), 1);
  EXPECT_EQ(list.GetTotalItemsToComplete(7), 7);
  EXPECT_EQ(list.GetTotalItemsToComplete(8), 1);
  // Task numbers start at 1, so 0 is one step before the first task and wraps back to the seventh.
  EXPECT_EQ(list.GetTotalItemsToComplete(0), 7);
}

TEST(DailyReward, CrownsPayMoreAndTheVideoHalfAsMuchAgain) {
  struct Case {
    CrownType crown;
    int plain, video;
  };
  for (const Case c : {Case{CrownType::None, 50, 75}, Case{CrownType::Bronze, 60, 90},
                       Case{CrownType::Silver, 80, 120}, Case{CrownType::Gold, 100, 150}}) {
    EXPECT_EQ(DailyRewardRules::RewardAmount(c.crown), c.plain);
    EXPECT_EQ(DailyRewardRules::VideoRewardAmount(c.crown), c.video);
  }
}

TEST(DailyCalendar, WeeksStartOnMonday) {
  // 0 Sunday .. 6 Saturday; out of range gives none.
  const int blanks[] = {6, 0, 1, 2, 3, 4, 5};
  // Counts the empty cells before day 1 in a week that begins on Monday: a Sunday has six days
  // before it, a Monday none.
  for (int dow = 0; dow < 7; ++dow) EXPECT_EQ(DailyRewardRules::EmptyDaysCount(dow), blanks[dow]) << dow;
  EXPECT_EQ(DailyRewardRules::EmptyDaysCount(7), 0);
  EXPECT_EQ(DailyRewardRules::EmptyDaysCount(-1), 0);
}

TEST(DailyCalendar, CellsTellPastTodayAheadDoneAndMissed) {
  // A 30-day month whose day 1 is day number 100, a Sunday; the feature started
  // on day 3 (number 102), today is day 12 (number 111) in the list's second cycle.
  const DailyRewardsSO list = SevenTasks();
  std::vector<bool> statuses(7, false);
  // The flags are indexed by slot in the current cycle, which here covers day offsets 7 to 13. A
  // flag says nothing about the same slot in another cycle.
  statuses[2] = true;                          // day 12's slot (111 - 102 = 9 -> slot 2): claimed today
  statuses[0] = true;                          // slot 0 of this cycle: day 10 (108)
  const std::vector<std::int64_t> done = {1};  // day 4 (103), first cycle
  // The arguments are the day number of day 1, its weekday, the length of the month, today and the
  // start day. The entries of done count days from the start, so 1 means the second playable day.
  const DailyCalendar calendar = DailyCalendar::Build(100, 0, 30, 111, 102, statuses, done, list);
  EXPECT_EQ(calendar.blanks, 6);
  // Checked with ASSERT because the lines below index the cells directly, and a shorter list would
  // be read out of bounds.
  ASSERT_EQ(calendar.cells.size(), 30u);
  // Cells are indexed from 0, so day d is c[d - 1].
  const auto& c = calendar.cells;
  EXPECT_FALSE(c[1].wasPlayable);  // day 2, before the start
  EXPECT_TRUE(c[2].wasPlayable);
  EXPECT_EQ(c[2].slot, 0);
  // Day 3 is slot 0 of the first cycle: the flag of this cycle's slot 0 is not its own.
  EXPECT_FALSE(c[2].completed);
  // Day 4 is one day after the start: slot 1 of the first cycle. Its completion comes from done,
  // as the current flag for slot 1 is false.
  EXPECT_TRUE(c[3].completed);  // claimed in the first cycle
  EXPECT_TRUE(c[9].completed);  // day 10, slot 0 this cycle
  EXPECT_TRUE(c[11].completed && c[11].isCurrentDay && !c[11].inPast);
  // Day 11 is 8 days after the start, slot 1 of the current cycle, with its flag unset: a past day
  // without completion is a missed one.
  EXPECT_TRUE(c[10].inPast && !c[10].completed);
  EXPECT_FALSE(c[12].inPast || c[12].completed);
  EXPECT_EQ(c[12].slot, 3);
  // Slot 6 (the seventh task) carries the gold crown: days 9, 16, 23, 30.
  for (int day : {9, 16, 23, 30})
    EXPECT_EQ(c[static_cast<std::size_t>(day - 1)].crown, CrownType::Gold) << day;
  // Day 17 is 14 days after the start and opens the third cycle at slot 0, which has no crown.
  EXPECT_EQ(c[16].crown, CrownType::None);
}

TEST(DailyTaskStatuses, AShortStoredListIsPaddedAndALongOneKept) {
  // Missing entries are filled with false, so tasks without a stored status count as not done.
  // Surplus entries stay, and no stored progress is dropped when the list is shorter.
  EXPECT_EQ(DailyRewardRules::PadStatuses({true}, 3), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(DailyRewardRules::PadStatuses({}, 2), (std::vector<bool>{false, false}));
  EXPECT_EQ(DailyRewardRules::PadStatuses({true, false, true}, 2), (std::vector<bool>{true, false, true}));
}

TEST(DailyTaskText, EveryKindHasItsSentence) {
  struct Case {
    K kind;
    const char* text;
  };
  // The last row casts a number outside the listed kinds to show that an unknown kind falls back
  // to a general wording.
  for (const Case c :
       {Case{K::Level, "Complete 3 levels"}, Case{K::Chess, "Collect 3 chess"}, Case{K::Money, "Collect $3"},
        Case{K::AnyRing, "Collect 3 any rings"}, Case{K::BrowseRing, "Collect 3 bronze rings"},
        Case{K::SilverRing, "Collect 3 silver rings"}, Case{K::GoldRing, "Collect 3 gold rings"},
        Case{K::DiamondRing, "Collect 3 diamond rings"},
        Case{K::DoubleDiamondRing, "Collect 3 double diamond rings"},
        Case{K::TrippleDiamondRing, "Collect 3 triple diamond rings"},
        Case{K::MegaRing, "Collect 3 mega rings"}, Case{static_cast<K>(42), "Collect 3 items"}}) {
    EXPECT_EQ(DailyRewardRules::TaskText({c.kind, 3, CrownType::None}), c.text);
  }
}

TEST(DailyRewardTimer, ShowsHoursMinutesSecondsWithTwoDigits) {
  EXPECT_EQ(DailyRewardRules::ClockText(0), "00:00:00");
  EXPECT_EQ(DailyRewardRules::ClockText(9 * 3600 + 5 * 60 + 7), "09:05:07");
  EXPECT_EQ(DailyRewardRules::ClockText(86399), "23:59:59");
  // A negative remainder, as after the deadline has passed, shows as zero and not with a minus
  // sign.
  EXPECT_EQ(DailyRewardRules::ClockText(-5), "00:00:00");
}

// Returns a valid two-task list with the first occurrence of from replaced by to. Two empty
// strings leave it unchanged. If from is absent, the check fails and the text comes back as it
// was, so a stale pattern does not go unnoticed.
std::string With(const std::string& from, const std::string& to) {
  std::string text = R"({"tasks": [{"kind": "Chess", "amount": 2, "crown": "Gold"},
                                    {"kind": "Level", "amount": 1, "crown": "None"}]})";
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(DailyTaskListFile, ReadsKindsAmountsAndCrowns) {
  const auto list = DailyRewardsSO::Parse(With("", ""));
  ASSERT_TRUE(list.ok()) << list.error().message;
  ASSERT_EQ(list.value().Count(), 2);
  EXPECT_EQ(list.value().DailyRewardItems[0].ItemToPass, K::Chess);
  EXPECT_EQ(list.value().DailyRewardItems[0].ItemToCompleteDailyTaskAmount, 2);
  EXPECT_EQ(list.value().DailyRewardItems[0].crownType, CrownType::Gold);
  EXPECT_EQ(list.value().DailyRewardItems[1].ItemToPass, K::Level);
}

TEST(DailyTaskListFile, RefusesWhatCannotBePlayedNamingTheField) {
  struct Case {
    std::string from, to, error;
  };
  // The last row moves the two tasks under a field named old and leaves tasks empty. The unknown
  // field is the error expected, so it is reported ahead of the empty list.
  const Case cases[] = {
      {"\"Chess\"", "\"Pawn\"", "daily-rewards.json: tasks[0].kind: is not a daily task kind"},
      {"\"amount\": 2", "\"amount\": 0",
       "daily-rewards.json: tasks[0].amount: expected a whole number from 1"},
      {"\"amount\": 1", "\"amount\": 1.5", "daily-rewards.json: tasks[1].amount"},
      {"\"Gold\"", "\"Platinum\"", "daily-rewards.json: tasks[0].crown: is not None"},
      {", \"crown\": \"None\"", "", "daily-rewards.json: tasks[1].crown: missing"},
      {"\"crown\": \"Gold\"", "\"crown\": \"Gold\", \"x\": 1",
       "daily-rewards.json: tasks[0].x: unknown field"},
      {"{\"tasks\": [", "{\"tasks\": [], \"old\": [", "daily-rewards.json: old: unknown field"},
  };
  for (const Case& c : cases) {
    const auto list = DailyRewardsSO::Parse(With(c.from, c.to));
    ASSERT_FALSE(list.ok()) << c.to;
    // rfind with position 0 matches only at the start of the message, so each row may give just
    // the beginning of the expected text.
    EXPECT_EQ(list.error().message.rfind(c.error, 0), 0u) << list.error().message;
  }
  const auto empty = DailyRewardsSO::Parse(R"({"tasks": []})");
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error().message.rfind("daily-rewards.json: tasks: expected a list of 1", 0), 0u);
  EXPECT_FALSE(DailyRewardsSO::Parse("{").ok());
}

TEST(DailyTaskListFile, TheShippedListParsesAndOnlyAsksForRevealedPieces) {
  // The build supplies the folder through the macro. A file that does not open raises no exception
  // here but leaves the text empty.
  std::ifstream in(std::string(ZELVANOR_TEST_ASSETS) + "/" + DailyRewardsSO::ResourceName);
  // The empty braces stand for the end-of-stream iterator, so the whole file is read.
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const auto list = DailyRewardsSO::Parse(text);
  ASSERT_TRUE(list.ok()) << list.error().message;
  // Only a revealed piece reports progress in play (and the debug screen): any
  // other kind could never be finished.
  for (const DailyRewardItem& item : list.value().DailyRewardItems) EXPECT_EQ(item.ItemToPass, K::Chess);
}

}  // namespace
}  // namespace progression
