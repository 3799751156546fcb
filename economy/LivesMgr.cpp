#include "economy/LivesMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Culture.h"
#include "engine/text/TimeSpan.h"
#include "shell/Stores.h"

namespace economy {
namespace {

constexpr const char* Tag = "LivesMgr";

}  // namespace

std::string LivesMgr::FormatTime(const engine::DateTime& utc) {
  return utc.ToString(TimeFormat, engine::Culture::Invariant());
}

std::optional<engine::DateTime> LivesMgr::ParseTime(const std::string& text) {
  if (auto exact = engine::DateTime::ParseExact(text, TimeFormat, engine::DateTimeKind::Utc)) return exact;
  auto general = engine::DateTime::Parse(text, engine::Culture::Invariant());
  if (general && general->Kind() != engine::DateTimeKind::Utc) return general->ToUniversalTime();
  return general;
}

void LivesMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  ValidateTimeKey(RestoreStartTimeKey);
  ValidateTimeKey(EndFreeLiveTimeKey);
  UpdateLivesBasedOnTime();
  StartRoutine(AutoUpdateLives());
}

void LivesMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

engine::Routine LivesMgr::AutoUpdateLives() {
  while (true) {
    co_await engine::Wait(CheckSeconds);
    if (GetLives() < maxLives) UpdateLivesBasedOnTime();
  }
}

void LivesMgr::ValidateTimeKey(const char* key) {
  const std::string text = shell::Prefs().GetString(key);
  if (text.empty() || ParseTime(text)) return;
  engine::Log::Warning(std::string("Invalid stored time for key ") + key, Tag);
  shell::Prefs().DeleteKey(key);
  shell::Prefs().Save();
}

int LivesMgr::GetLives() const { return shell::Prefs().GetInt(LivesKey, maxLives); }

void LivesMgr::SetLives(int lives) {
  lives = std::clamp(lives, 0, maxLives);
  if (lives == GetLives()) return;
  shell::Prefs().SetInt(LivesKey, lives);
  shell::Prefs().Save();
  OnLivesChanged.Raise();
}

void LivesMgr::StartRestoreClock() {
  shell::Prefs().SetString(RestoreStartTimeKey, FormatTime(engine::DateTime::UtcNow()));
  shell::Prefs().Save();
}

void LivesMgr::ClearRestoreClock() {
  shell::Prefs().DeleteKey(RestoreStartTimeKey);
  shell::Prefs().Save();
}

void LivesMgr::LoseLife() {
  const int before = GetLives();
  if (IsFreeHeartTime() || before <= 0) return;
  SetLives(before - 1);
  if (before <= maxLives && shell::Prefs().GetString(RestoreStartTimeKey).empty()) StartRestoreClock();
}

bool LivesMgr::IsFreeHeartTime() {
  const std::string text = shell::Prefs().GetString(EndFreeLiveTimeKey);
  if (text.empty()) return false;
  const auto end = ParseTime(text);
  if (!end) {
    engine::Log::Warning("Failed to parse date string: " + text, Tag);
    shell::Prefs().DeleteKey(EndFreeLiveTimeKey);
    ClearRestoreClock();
    return false;
  }
  if (engine::DateTime::UtcNow() <= *end) return true;
  SetLives(maxLives);
  shell::Prefs().DeleteKey(EndFreeLiveTimeKey);
  ClearRestoreClock();
  return false;
}

void LivesMgr::UpdateLivesBasedOnTime() {
  if (isUpdatingLives) return;
  isUpdatingLives = true;
  const int lives = GetLives();
  const std::string text = shell::Prefs().GetString(RestoreStartTimeKey);
  if (lives >= maxLives) {
    if (!text.empty()) ClearRestoreClock();
  } else if (text.empty()) {
    StartRestoreClock();
  } else if (const auto start = ParseTime(text); !start) {
    engine::Log::Warning("Cannot parse time string: " + text + ", resetting", Tag);
    StartRestoreClock();
  } else {
    const double minutes = (engine::DateTime::UtcNow() - *start).TotalMinutes();
    if (minutes < 0) {
      engine::Log::Warning("Negative time passed, resetting start time", Tag);
      StartRestoreClock();
    } else if (minutes >= restoreIntervalMinutes) {
      const int restored = static_cast<int>(std::trunc(minutes / restoreIntervalMinutes));
      const int now = std::min(lives + restored, maxLives);
      SetLives(now);
      if (now < maxLives) {
        shell::Prefs().SetString(RestoreStartTimeKey,
                                 FormatTime(start->AddMinutes(restored * restoreIntervalMinutes)));
        shell::Prefs().Save();
      } else {
        ClearRestoreClock();
      }
    }
  }
  isUpdatingLives = false;
}

void LivesMgr::ShowLivesCounter() {
  if (lifeCounterButton) lifeCounterButton->SetActive(true);
}

void LivesMgr::HideLivesCounter() {
  if (lifeCounterButton) lifeCounterButton->SetActive(false);
}

void LivesMgr::ShowLivesPanel() {
  UpdateLivesBasedOnTime();
  if (livesPanel) livesPanel->SetActive(true);
}

}  // namespace economy
