#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/text/DateTime.h"
#include "progression/rules/DailyTaskList.h"

namespace progression::DailyReward {

class DailyRewardButton;
class DailyRewardMainWindow;

// The daily tasks: one task per local calendar day, taken in turn from the
// repeating list; progress comes through DailyRewardEvent, a finished task is
// claimed in the window for coins.
//
// Set-up (Init, once per run): first start -> the day's progress reset when
// the date moved on -> the flags cleared when the list starts a new cycle ->
// the window filled -> NeedToOpenDailyReward set on the first run of a day
// (from the second launch on). The day whose task the run shows is fixed at
// Init: progress, claims and flags all count for it, also past midnight.
//
// Saved: "DailyRewardStartDate" and "DailyRewardLastResetDate" (ISO 8601
// local times; unreadable text counts as absent), "DailyRewardProgress",
// "DailyRewardTaskStatus" ({"Statuses": [...]}; unreadable JSON counts as
// absent, a short list is padded), "DailyRewardLastShownDate" (yyyy-MM-dd),
// "DailyRewardCycle" (the cycle the flags belong to) and
// "DailyRewardDoneDays" (days claimed, for the calendar's earlier cycles).
class DailyRewardMgr : public engine::Component {
 public:
  static inline DailyRewardMgr* Agent = nullptr;

  static constexpr const char* StartDateKey = "DailyRewardStartDate";
  static constexpr const char* ProgressKey = "DailyRewardProgress";
  static constexpr const char* TaskStatusKey = "DailyRewardTaskStatus";
  static constexpr const char* LastResetDateKey = "DailyRewardLastResetDate";
  static constexpr const char* LastShownDateKey = "DailyRewardLastShownDate";
  static constexpr const char* CycleKey = "DailyRewardCycle";
  static constexpr const char* DoneDaysKey = "DailyRewardDoneDays";
  static constexpr std::size_t DoneDaysKept = 62;

  bool NeedToOpenDailyReward = false;
  engine::Ref<DailyRewardMainWindow> dailyRewardMainWindow;
  engine::Ref<DailyRewardButton> dailyRewardButton;
  DailyRewardsSO DailyRewardsSo = DailyRewardsSO::Defaults();

  // The shipped task list, or the defaults with the file's error logged.
  static DailyRewardsSO LoadTaskList();

  void Init();
  void Show();
  // Today's task number, by the local date now.
  int GetTaskNumber() const;
  std::vector<bool> LoadTaskStatuses() const;
  void SaveTaskStatuses(const std::vector<bool>& statuses);
  float GetProgressPercent(int taskNum) const;
  int GetProgress() const;

  // Day numbers (whole local days since 0001-01-01).
  static std::int64_t DayNumber(engine::DateTime local);
  std::int64_t StartDay() const;
  // The day this run counts for (fixed at Init) and its task number.
  std::int64_t TaskDay() const { return _taskDay; }
  int ShownTaskNumber() const;
  std::vector<std::int64_t> DoneDays() const;

  void OnUpdateReward(DailyRewardItemToPassType type, int amount);
  void OnComplete();

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static std::optional<engine::DateTime> ReadDate(const char* key);
  void FirstStart();
  void ResetOnNewDay();
  void ClearOnNewCycle();
  void MarkShown();
  void Subscribe();

  std::int64_t _taskDay = 0;
  bool _subscribed = false;
};

}  // namespace progression::DailyReward
