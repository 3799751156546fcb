#include "economy/lives/LivesMgr.h"

#include <algorithm>
#include <cstdio>

#include "economy/lives/LivesPanelUI.h"
#include "economy/store/ShopMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Culture.h"
#include "engine/text/TimeSpan.h"
#include "match/LevelMgr.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/analytics/PlacementType.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/wallet/ResourcesMgr.h"

namespace economy {
namespace {

constexpr const char* Tag = "LivesMgr";

std::string Fixed2(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

const char* KindName(engine::DateTimeKind kind) {
  switch (kind) {
    case engine::DateTimeKind::Utc:
      return "Utc";
    case engine::DateTimeKind::Local:
      return "Local";
    case engine::DateTimeKind::Unspecified:
      break;
  }
  return "Unspecified";
}

// Clears a flag when the check ends, however it ends.
struct Guard {
  bool& flag;
  explicit Guard(bool& f) : flag(f) { flag = true; }
  ~Guard() { flag = false; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
};

}  // namespace

std::string LivesMgr::FormatTime(const engine::DateTime& utc) {
  return utc.ToString(TimeFormat, engine::Culture::Invariant());
}

std::optional<engine::DateTime> LivesMgr::ParseTime(const std::string& text, const engine::Culture& culture) {
  if (auto exact = engine::DateTime::ParseExact(text, TimeFormat, engine::DateTimeKind::Utc)) return exact;
  auto general = engine::DateTime::Parse(text, culture);
  if (general && general->Kind() != engine::DateTimeKind::Utc) return general->ToUniversalTime();
  return general;
}

std::optional<engine::DateTime> LivesMgr::ParseTime(const std::string& text) {
  return ParseTime(text, engine::Culture::Invariant());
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

// A time that cannot be read is dropped and the lives stay as they are:
// without an end there is no unlimited period, and a refill clock that is
// missing while lives are short starts again from now (the first refill
// check), so at most one interval of progress is lost.
void LivesMgr::ValidateTimeKey(const char* key) {
  const std::string text = shell::Prefs().GetString(key);
  if (text.empty() || ParseTime(text, engine::Culture::Current()) || ParseTime(text)) return;
  engine::Log::Warning(std::string("Invalid stored time for key ") + key, Tag);
  shell::Prefs().DeleteKey(key);
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().Save().IgnoreError();
}

int LivesMgr::GetLives() const { return shell::Prefs().GetInt(LivesKey, maxLives); }

void LivesMgr::SetLives(int lives) {
  lives = std::clamp(lives, 0, maxLives);
  if (lives == GetLives()) return;
  shell::Prefs().SetInt(LivesKey, lives).IgnoreError();
  shell::Prefs().Save().IgnoreError();
  OnLivesChanged.Raise();
}

void LivesMgr::StartRestoreClock() {
  shell::Prefs().SetString(RestoreStartTimeKey, FormatTime(engine::DateTime::UtcNow())).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

void LivesMgr::ClearRestoreClock() {
  if (!shell::Prefs().HasKey(RestoreStartTimeKey)) return;
  shell::Prefs().DeleteKey(RestoreStartTimeKey);
  shell::Prefs().Save().IgnoreError();
}

void LivesMgr::ClearFreeHeartTime() {
  shell::Prefs().DeleteKey(EndFreeLiveTimeKey);
  shell::Prefs().Save().IgnoreError();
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
    // Never readable: no period runs, and the lives stay as they are.
    engine::Log::Warning("Failed to parse date string: " + text, Tag);
    ClearRestoreClock();
    ClearFreeHeartTime();
    return false;
  }
  if (engine::DateTime::UtcNow() <= *end) return true;
  // Over: the period ends with full lives.
  SetLives(maxLives);
  ClearRestoreClock();
  ClearFreeHeartTime();
  return false;
}

void LivesMgr::StartFreeHeartTime(int contentFreeHeartTimeInMinutes) {
  // A second period bought while one runs adds to it rather than restarting it.
  engine::DateTime from = engine::DateTime::UtcNow();
  if (IsFreeHeartTime()) {
    if (const auto end = ParseTime(shell::Prefs().GetString(EndFreeLiveTimeKey)); end && *end > from)
      from = *end;
  }
  ClearRestoreClock();
  SetLives(maxLives);
  const std::string text = FormatTime(from.AddMinutes(contentFreeHeartTimeInMinutes));
  shell::Prefs().SetString(EndFreeLiveTimeKey, text).IgnoreError();
  shell::Prefs().Save().IgnoreError();
  engine::Log::Info("Set end free live time to " + text, Tag);
  // The lives may have been full already; the counter still has a badge to show.
  OnLivesChanged.Raise();
}

bool LivesMgr::BuyLives() { return TryBuyLives(true); }

bool LivesMgr::TryBuyLives(bool openShopWhenShort) {
  const int missing = maxLives - GetLives();
  if (missing <= 0) {
    engine::Log::Info("Уже максимальное количество жизней", Tag);
    return false;
  }
  const int cost = missing * pricePerLife;
  shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get();
  if (wallet && wallet->Spend(shell::ResourceType::Coins, cost)) {
    ReportPurchase(cost);
    SetLives(maxLives);
    ClearRestoreClock();
    return true;
  }
  // One visit to the shop: the purchase is tried once more when it closes,
  // and a player still short is not sent back to it.
  if (openShopWhenShort && ShopMgr::Agent) {
    ShopMgr::Agent->ShowShop(
        [] {
          if (Agent) Agent->TryBuyLives(false);
        },
        true);
  }
  return false;
}

void LivesMgr::ReportPurchase(int cost) const {
  shell::ItemTransactionParameters spent(
      shell::ItemTransactionInfo(shell::ItemNameType::Coin, shell::ItemType::soft_currency), cost,
      shell::TransactionType::Out);
  spent.level = std::to_string(match::LevelMgr::Current());
  spent.unitCost = 1;
  if (shell::ResourcesMgr::Agent) spent.balance = shell::ResourcesMgr::Agent->Get(shell::ResourceType::Coins);
  spent.placement = shell::ToString(shell::PlacementType::buy_lives);
  spent.currencyUsed = shell::CurrencyUsed::coins;
  shell::QuenlooTavelle::OnItemTransaction(spent);
}

LivesClock::Reading LivesMgr::ReadClock(std::string& text) const {
  text = shell::Prefs().GetString(RestoreStartTimeKey);
  if (text.empty()) return LivesClock::Reading::NoClock();
  const auto start = ParseTime(text, engine::Culture::Current());
  if (!start) return LivesClock::Reading::Garbled();
  const engine::DateTime now = engine::DateTime::UtcNow();
  engine::Log::Info("Start time: " + FormatTime(*start) + " (Kind: " + KindName(start->Kind()) + ")", Tag);
  engine::Log::Info("Current time: " + FormatTime(now) + " (Kind: " + KindName(now.Kind()) + ")", Tag);
  return LivesClock::Reading::After((now - *start).TotalMinutes());
}

void LivesMgr::ForgetUnreadableClock(const std::string& text, const std::string& message) {
  engine::Log::Warning(message + text + ", resetting", Tag);
  ClearRestoreClock();
  StartRestoreClock();
}

void LivesMgr::UpdateLivesBasedOnTime() {
  if (isUpdatingLives) return;
  const Guard guard(isUpdatingLives);
  const int lives = GetLives();
  std::string text;
  const LivesClock::Reading reading = ReadClock(text);
  const LivesClock clock = Clock();
  if (reading.kind == LivesClock::Reading::Kind::Unreadable && lives < maxLives) {
    ForgetUnreadableClock(text, "Cannot parse time string: ");
    return;
  }
  if (reading.kind == LivesClock::Reading::Kind::Elapsed && lives < maxLives) {
    engine::Log::Info("Minutes passed: " + Fixed2(reading.minutes), Tag);
    engine::Log::Info("Restore interval: " + std::to_string(clock.Interval()), Tag);
  }
  const LivesClock::Refill refill = clock.Check(lives, reading);
  switch (refill.clock) {
    case LivesClock::ClockChange::Clear:
      if (refill.intervals > 0)
        engine::Log::Info("Restoring " + std::to_string(refill.intervals) +
                              " lives: " + std::to_string(lives) + " -> " + std::to_string(refill.lives),
                          Tag);
      SetLives(refill.lives);
      if (refill.intervals > 0) engine::Log::Info("Lives restored to maximum, clearing restore time", Tag);
      ClearRestoreClock();
      break;
    case LivesClock::ClockChange::StartNow:
      if (reading.kind == LivesClock::Reading::Kind::Elapsed)
        engine::Log::Warning("Negative time passed (" + Fixed2(reading.minutes) + "), resetting start time",
                             Tag);
      StartRestoreClock();
      break;
    case LivesClock::ClockChange::MoveForward: {
      engine::Log::Info("Restoring " + std::to_string(refill.intervals) + " lives: " + std::to_string(lives) +
                            " -> " + std::to_string(refill.lives),
                        Tag);
      SetLives(refill.lives);
      const auto start = ParseTime(text, engine::Culture::Current());
      const std::string moved =
          FormatTime(start->AddMinutes(static_cast<double>(refill.intervals) * clock.Interval()));
      shell::Prefs().SetString(RestoreStartTimeKey, moved).IgnoreError();
      shell::Prefs().Save().IgnoreError();
      engine::Log::Info("New start time: " + moved, Tag);
      break;
    }
    case LivesClock::ClockChange::Keep:
      engine::Log::Info(
          "Not enough time passed yet. Need " + Fixed2(clock.Interval() - reading.minutes) + " more minutes",
          Tag);
      break;
  }
}

std::optional<double> LivesMgr::TimeUntilNextLife() {
  const int lives = GetLives();
  if (lives >= maxLives) return std::nullopt;
  std::string text;
  const LivesClock::Reading reading = ReadClock(text);
  if (reading.kind == LivesClock::Reading::Kind::Unreadable) {
    ForgetUnreadableClock(text, "Cannot parse time string in TimeUntilNextLife: ");
    return std::nullopt;
  }
  if (reading.kind == LivesClock::Reading::Kind::Elapsed && reading.minutes < 0)
    engine::Log::Warning("Negative time in TimeUntilNextLife (" + Fixed2(reading.minutes) + ")", Tag);
  return Clock().MinutesUntilNextLife(lives, reading);
}

void LivesMgr::ShowLivesCounter() {
  if (lifeCounterButton) lifeCounterButton->SetActive(true);
}

void LivesMgr::HideLivesCounter() {
  if (lifeCounterButton) lifeCounterButton->SetActive(false);
}

void LivesMgr::ShowLivesPanel() {
  UpdateLivesBasedOnTime();
  if (!livesPanelPrefab) return;
  if (!_panel || _panel->gameObject().IsDestroyRequested()) {
    // On the template's canvas, where it can be drawn and clicked.
    _panel = &world().Instantiate(*livesPanelPrefab, livesPanelPrefab->transform().parent());
    _panel->gameObject().SetName(LivesPanelUI::PanelName);
  }
  _panel->Show();
}

}  // namespace economy
