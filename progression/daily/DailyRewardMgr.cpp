#include "progression/daily/DailyRewardMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Json.h"
#include "progression/DailyRewardEvent.h"
#include "progression/daily/DailyRewardButton.h"
#include "progression/daily/DailyRewardMainWindow.h"
#include "progression/rules/DailyRewardRules.h"
#include "shell/GameSystem.h"
#include "shell/saved/Stores.h"

namespace progression::DailyReward {
namespace {

constexpr const char* Tag = "DailyReward";

std::string StatusesJson(const std::vector<bool>& statuses) {
  engine::Json::Document document;
  document["Statuses"] = engine::Json::Document::array();
  for (bool done : statuses) document["Statuses"].push_back(done);
  return document.dump();
}

void Flush() {
  if (const auto saved = shell::Prefs().Save(); !saved)
    engine::Log::Warning("daily tasks not saved: " + saved.error().message, Tag);
}

void Write(base::Status status) {
  // A refused write is the store's own failure notice to the player.
  status.IgnoreError();
}

}  // namespace

DailyRewardsSO DailyRewardMgr::LoadTaskList() {
  const auto text = engine::Resources::LoadText(DailyRewardsSO::ResourceName);
  if (!text) {
    engine::Log::Error(text.error().message + "; the daily tasks keep their defaults", Tag);
    return DailyRewardsSO::Defaults();
  }
  auto list = DailyRewardsSO::Parse(text.value());
  if (!list) {
    engine::Log::Error(list.error().message + "; the daily tasks keep their defaults", Tag);
    return DailyRewardsSO::Defaults();
  }
  return std::move(list).value();
}

std::int64_t DailyRewardMgr::DayNumber(engine::DateTime local) {
  return local.Ticks() / engine::TimeSpan::TicksPerDay;
}

std::optional<engine::DateTime> DailyRewardMgr::ReadDate(const char* key) {
  if (!shell::Prefs().HasKey(key)) return std::nullopt;
  return engine::DateTime::ParseExact(shell::Prefs().GetString(key), "o", engine::DateTimeKind::Local);
}

std::int64_t DailyRewardMgr::StartDay() const {
  const auto start = ReadDate(StartDateKey);
  return start ? DayNumber(*start) : DayNumber(engine::DateTime::Now());
}

int DailyRewardMgr::GetTaskNumber() const {
  return DailyRewardRules::TaskNumber(DayNumber(engine::DateTime::Now()) - StartDay(),
                                      DailyRewardsSo.Count());
}

int DailyRewardMgr::ShownTaskNumber() const {
  return DailyRewardRules::TaskNumber(_taskDay - StartDay(), DailyRewardsSo.Count());
}

int DailyRewardMgr::GetProgress() const { return shell::Prefs().GetInt(ProgressKey, 0); }

std::vector<bool> DailyRewardMgr::LoadTaskStatuses() const {
  std::vector<bool> statuses;
  if (const auto document = engine::Json::Parse(shell::Prefs().GetString(TaskStatusKey))) {
    if (document->is_object() && document->contains("Statuses") && (*document)["Statuses"].is_array()) {
      for (const auto& flag : (*document)["Statuses"])
        statuses.push_back(flag.is_boolean() && flag.get<bool>());
    }
  }
  return DailyRewardRules::PadStatuses(std::move(statuses), DailyRewardsSo.Count());
}

void DailyRewardMgr::SaveTaskStatuses(const std::vector<bool>& statuses) {
  Write(shell::Prefs().SetString(TaskStatusKey, StatusesJson(statuses)));
  Flush();
}

std::vector<std::int64_t> DailyRewardMgr::DoneDays() const {
  std::vector<std::int64_t> days;
  if (const auto document = engine::Json::Parse(shell::Prefs().GetString(DoneDaysKey, "[]"))) {
    if (document->is_array()) {
      for (const auto& day : *document)
        if (day.is_number_integer()) days.push_back(day.get<std::int64_t>());
    }
  }
  return days;
}

float DailyRewardMgr::GetProgressPercent(int taskNum) const {
  const int amount = DailyRewardsSo.GetTotalItemsToComplete(taskNum);
  return amount > 0 ? static_cast<float>(GetProgress()) / static_cast<float>(amount) : 0.0f;
}

void DailyRewardMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  if (!ReadDate(StartDateKey)) FirstStart();
  ResetOnNewDay();
  _taskDay = DayNumber(engine::DateTime::Now());
  ClearOnNewCycle();
  Subscribe();
  const int task = ShownTaskNumber();
  if (dailyRewardMainWindow) {
    dailyRewardMainWindow->Init(LoadTaskStatuses(), task);
    dailyRewardMainWindow->UpdateProgress(task, GetProgress());
  }
  MarkShown();
}

void DailyRewardMgr::FirstStart() {
  Write(shell::Prefs().SetString(StartDateKey, engine::DateTime::Now().ToIso8601()));
  Write(shell::Prefs().SetInt(ProgressKey, 0));
  Write(shell::Prefs().SetInt(CycleKey, 0));
  Write(shell::Prefs().SetString(
      TaskStatusKey, StatusesJson(std::vector<bool>(static_cast<std::size_t>(DailyRewardsSo.Count())))));
  Write(shell::Prefs().SetString(DoneDaysKey, "[]"));
  Flush();
}

void DailyRewardMgr::ResetOnNewDay() {
  const engine::DateTime today = engine::DateTime::Now().Date();
  const auto last = ReadDate(LastResetDateKey);
  if (last && DayNumber(today) <= DayNumber(*last)) return;
  Write(shell::Prefs().SetInt(ProgressKey, 0));
  Write(shell::Prefs().SetString(LastResetDateKey,
                                 engine::DateTime(today.Ticks(), engine::DateTimeKind::Local).ToIso8601()));
  Flush();
}

void DailyRewardMgr::ClearOnNewCycle() {
  const int n = DailyRewardsSo.Count();
  const auto cycle = static_cast<int>(DailyRewardRules::Cycle(_taskDay - StartDay(), n));
  const bool known = shell::Prefs().HasKey(CycleKey);
  if (known && shell::Prefs().GetInt(CycleKey) == cycle) return;
  // The list has come round: its tasks can be done and claimed again.
  if (known)
    Write(shell::Prefs().SetString(TaskStatusKey,
                                   StatusesJson(std::vector<bool>(static_cast<std::size_t>(n)))));
  Write(shell::Prefs().SetInt(CycleKey, cycle));
  Flush();
}

void DailyRewardMgr::MarkShown() {
  if (shell::GameSystem::GetPlayedGameCount() <= 1) return;
  NeedToOpenDailyReward = false;
  const std::string today = engine::DateTime::Now().ToString("yyyy-MM-dd", engine::Culture::Invariant());
  if (shell::Prefs().GetString(LastShownDateKey) == today) return;
  Write(shell::Prefs().SetString(LastShownDateKey, today));
  Flush();
  NeedToOpenDailyReward = true;
}

void DailyRewardMgr::Subscribe() {
  if (_subscribed) return;
  _subscribed = true;
  DailyRewardEvent::OnUpdateReward.Subscribe(
      [this](DailyRewardItemToPassType type, int amount) { OnUpdateReward(type, amount); }, this);
  DailyRewardEvent::OnComplete.Subscribe([this] { OnComplete(); }, this);
}

void DailyRewardMgr::Show() {
  if (dailyRewardMainWindow) dailyRewardMainWindow->gameObject().SetActive(true);
  NeedToOpenDailyReward = false;
}

void DailyRewardMgr::OnUpdateReward(DailyRewardItemToPassType type, int amount) {
  const int task = ShownTaskNumber();
  if (type != DailyRewardsSo.GetCurrentDayItemType(task)) return;
  const int progress = static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{GetProgress()} + amount, 0, std::numeric_limits<int>::max()));
  Write(shell::Prefs().SetInt(ProgressKey, progress));
  Flush();
  if (dailyRewardMainWindow) dailyRewardMainWindow->UpdateProgress(task, progress);
  if (dailyRewardButton)
    dailyRewardButton->UpdateProgress(static_cast<float>(progress) /
                                      static_cast<float>(DailyRewardsSo.GetTotalItemsToComplete(task)));
}

void DailyRewardMgr::OnComplete() {
  // The task the window showed, even when the claim comes after midnight.
  const int slot = ShownTaskNumber() - 1;
  std::vector<bool> statuses = LoadTaskStatuses();
  statuses[static_cast<std::size_t>(slot)] = true;
  Write(shell::Prefs().SetInt(ProgressKey, 0));
  std::vector<std::int64_t> done = DoneDays();
  const std::int64_t day = _taskDay - StartDay();
  if (std::find(done.begin(), done.end(), day) == done.end()) done.push_back(day);
  if (done.size() > DoneDaysKept)
    done.erase(done.begin(), done.end() - static_cast<std::ptrdiff_t>(DoneDaysKept));
  Write(shell::Prefs().SetString(DoneDaysKey, engine::Json::Document(done).dump()));
  SaveTaskStatuses(statuses);
  if (dailyRewardButton) dailyRewardButton->DeactivateNotification();
}

void DailyRewardMgr::OnDestroy() {
  DailyRewardEvent::OnUpdateReward.UnsubscribeOwner(this);
  DailyRewardEvent::OnComplete.UnsubscribeOwner(this);
  if (Agent == this) Agent = nullptr;
}

void DailyRewardMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(dailyRewardMainWindow);
  map.Remap(dailyRewardButton);
}

}  // namespace progression::DailyReward
