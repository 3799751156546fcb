/*
 * Keeps one timed run alive across sessions: its level, active flag and outcome live in the saved
 * preferences, with the start time cached in LastLavaStarted. Init first settles whatever the last
 * session left behind, then sets up the screens and subscribes to the start, fail and close
 * events. From then on a round goes through RoundsOpen, changes the saved level and raises an
 * event for the menu. ResetLavaChallengeLevel is the shared way back to an idle state, so code
 * that needs the old level or outcome must read it before calling that.
 */
#include "progression/LavaChallengeMgr.h"

#include <string>

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/DateTime.h"
#include "match/LevelMgr.h"
#include "progression/lava/LavaChallengeButton.h"
#include "progression/lava/LavaChallengePool.h"
#include "progression/lava/LavaChallengePreviewScreen.h"
#include "progression/lava/LavaChallengeTimeoutScreen.h"
#include "progression/lava/LavaChallengeUI.h"
#include "progression/rules/LavaChallengeRules.h"
#include "shell/GameSystem.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/analytics/PlacementType.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression::LavaChallenge {
namespace {

using Rules = LavaChallengeRules;
constexpr const char* Tag = "LavaChallenge";

void SaveNow() {
  if (const auto saved = shell::Prefs().Save(); !saved)
    engine::Log::Warning("lava challenge not saved: " + saved.error().message, Tag);
}

// The result of a single set is dropped because the SaveNow that follows is where trouble gets
// logged.
void SetInt(const char* key, int value) { shell::Prefs().SetInt(key, value).IgnoreError(); }

// A missing key reads as Open, so a run saved without an outcome can still be paid.
int SavedOutcome() {
  return shell::Prefs().GetInt(LavaChallengeMgr::LavaRunOutcomeKey, LavaChallengeMgr::Open);
}

// The balance is the one after the payout, and the level recorded is the match level, not the
// tower level.
void ReportReward(int balance) {
  shell::ItemTransactionParameters record({shell::ItemNameType::Coin, shell::ItemType::soft_currency},
                                          Rules::RewardCoins, shell::TransactionType::In);
  record.level = std::to_string(match::LevelMgr::Current());
  record.unitCost = 1.0;
  record.currencyUsed = shell::CurrencyUsed::coins;
  record.balance = static_cast<double>(balance);
  record.placement = shell::ToString(shell::PlacementType::complete_lava_challenge);
  shell::QuenlooTavelle::OnItemTransaction(record);
}

}  // namespace

bool LavaChallengeMgr::LavaEnabled() { return Rules::IsLavaEnabled(match::LevelMgr::Current()); }

bool LavaChallengeMgr::IsLavaActive() { return shell::Prefs().GetInt(LavaActiveKey, 0) == 1; }

int LavaChallengeMgr::GetLavaChallengeLevel() { return shell::Prefs().GetInt(LavaLevelKey, 0); }

void LavaChallengeMgr::UpdateLavaChallengeLevel() {
  SetInt(LavaLevelKey, GetLavaChallengeLevel() + 1);
  SaveNow();
}

// LastLavaStarted is left alone, so the cooldown keeps counting from the start of the run: one
// started at 10:00 and reset at 10:20 still blocks until 10:00 the next day. The event comes after
// the save, so listeners read the cleared values.
void LavaChallengeMgr::ResetLavaChallengeLevel() {
  SetInt(LavaLevelKey, 0);
  SetInt(LavaActiveKey, 0);
  SetInt(LavaRunOutcomeKey, Open);
  SaveNow();
  onLavaChallengeReset.Raise();
}

std::int64_t LavaChallengeMgr::NowTicks() { return engine::DateTime::UtcNow().Ticks(); }

bool LavaChallengeMgr::IsCoolDownActive() const {
  return Rules::IsCoolDownActive(IsLavaActive(), LastLavaStarted, NowTicks());
}

std::string LavaChallengeMgr::GetCoolDownTime() const {
  return Rules::HoursMinutesSeconds(Rules::CoolDownLeft(LastLavaStarted, NowTicks()));
}

bool LavaChallengeMgr::IsRunTimedOut() const {
  return IsLavaActive() && Rules::IsTimedOut(LastLavaStarted, NowTicks());
}

void LavaChallengeMgr::Init() {
  // A second instance removes itself before it touches the saved run or the events.
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  // The order matters. CheckTimeout needs the start time read here, and a finished run must be
  // settled before the timeout check, which would otherwise reset a level 7 run older than 60
  // minutes and lose its coins.
  ReadStartTime();
  checkedNeedingToShowLavaChallenge = false;
  SettleEndedRunAtStart();
  CheckTimeout();
  isFail = false;
  if (ChallengePool) ChallengePool->Init();
  if (LavaChallengeBtn) LavaChallengeBtn->Init(*this);
  if (PreviewScreen) PreviewScreen->Init(*this);
  if (ChallengeUI) ChallengeUI->Init();
  // A token of 0 means not subscribed yet; _failed stands for all three, so a repeated Init does
  // not double the handlers.
  if (_failed == 0) {
    const engine::Ref<LavaChallengeMgr> self(this);
    _failed = onLavaChallengeFailed.Subscribe([self] {
      if (self) self->FailLavaChallenge();
    });
    _started = onLavaChallengeStarted.Subscribe([self] {
      if (self) self->OnLavaChallengeStarted();
    });
    _closed = onCloseLavaChallenge.Subscribe([self] {
      if (self) self->OnCloseLavaChallenge();
    });
  }
}

void LavaChallengeMgr::ReadStartTime() {
  const std::string text = shell::Prefs().GetString(LastLavaStartedKey, "0");
  const auto ticks = Rules::ReadStartTicks(text);
  if (ticks && *ticks != 0) {
    LastLavaStarted = *ticks;
    return;
  }
  // Never started, or a start time nobody can read: no run, no cooldown.
  if (!ticks)
    engine::Log::Warning("unreadable lava start time \"" + text + "\": taken as never started", Tag);
  // Reached for "0" as well as for unreadable text, so both end with the same cleared run and a
  // start time that parses next time.
  ResetLavaChallengeLevel();
  LastLavaStarted = 0;
  shell::Prefs().SetString(LastLavaStartedKey, "0").IgnoreError();
  SaveNow();
}

// A run left at level 7 (or past it: nothing climbs further) was finished; one the
// player quit before its final screen paid still earns its coins, once. A level the
// run cannot be at resets it as well.
void LavaChallengeMgr::SettleEndedRunAtStart() {
  const int level = GetLavaChallengeLevel();
  if (Rules::IsValidLevel(level) && !Rules::IsOver(level)) return;
  // The reward is tried before the reset because the reset puts the outcome back to Open, which
  // would make a lost run look payable. An invalid level that is not over skips the payment.
  if (Rules::IsOver(level) && IsLavaActive()) GrantReward();
  ResetLavaChallengeLevel();
}

void LavaChallengeMgr::CheckTimeout() {
  if (!IsRunTimedOut()) return;
  // The flag outlives the reset, which clears the active state, so OpenLavaChallenge can still
  // tell an expired run from one that never began.
  NeedToShowTimeoutScreen = true;
  ResetLavaChallengeLevel();
}

bool LavaChallengeMgr::GrantReward() {
  if (SavedOutcome() != Open) return false;
  shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get();
  if (wallet == nullptr) {
    engine::Log::Warning("no wallet for the lava reward", Tag);
    return false;
  }
  if (const auto added = wallet->Add(shell::ResourceType::Coins, Rules::RewardCoins); !added) {
    engine::Log::Warning("lava reward not paid: " + added.error().message, Tag);
    return false;
  }
  // Marked only after the wallet took the coins: a refusal leaves the outcome Open so the same run
  // can be tried again, while Paid turns away a second call.
  SetInt(LavaRunOutcomeKey, Paid);
  SaveNow();
  ReportReward(wallet->Get(shell::ResourceType::Coins));
  return true;
}

void LavaChallengeMgr::HideMoneyRoom() {
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (root && root->MoneyRoomMgr) root->MoneyRoomMgr->gameObject().SetActive(false);
}

void LavaChallengeMgr::OpenLavaChallenge() {
  gameObject().SetActive(true);
  // Checked first so that an expired run gets the timeout screen instead of the main menu.
  CheckTimeout();
  if (IsLavaActive()) {
    onShowLavaMainMenu.Raise();
    HideMoneyRoom();
  } else if (!NeedToShowTimeoutScreen) {
    if (PreviewScreen) PreviewScreen->Show();
  } else {
    ResetLavaChallengeLevel();
    HideMoneyRoom();
    // Cleared before showing, so the next opening goes to the preview.
    NeedToShowTimeoutScreen = false;
    if (TimeoutScreen) TimeoutScreen->Show(*this);
    if (ChallengeUI) ChallengeUI->gameObject().SetActive(true);
  }
}

void LavaChallengeMgr::CheckNeedingToShowLavaChallenge() {
  if (IsLavaActive() || IsCoolDownActive() || checkedNeedingToShowLavaChallenge || !LavaEnabled()) return;
  // Set before opening, so the automatic offer comes at most once per Init.
  checkedNeedingToShowLavaChallenge = true;
  OpenLavaChallenge();
}

void LavaChallengeMgr::OnLavaChallengeStarted() {
  // The reset must come first, since it clears the active flag that is set below.
  ResetLavaChallengeLevel();
  HideMoneyRoom();
  isFail = false;
  LastLavaStarted = NowTicks();
  shell::Prefs().SetString(LastLavaStartedKey, std::to_string(LastLavaStarted)).IgnoreError();
  SetInt(LavaActiveKey, 1);
  SaveNow();
}

void LavaChallengeMgr::OnCloseLavaChallenge() {
  gameObject().SetActive(false);
  if (shell::GameSystem::Agent) shell::GameSystem::Agent->ExitLavaChallenge();
}

void LavaChallengeMgr::CloseAndLockLavaChallenge() {
  ResetLavaChallengeLevel();
  OnCloseLavaChallenge();
}

void LavaChallengeMgr::FailLavaChallenge() {
  isFail = true;
  // Set before the level moves, because UpdateLavaChallengeLevel does the saving for both. A round
  // lost at level 6 also lands on level 7, and only this outcome keeps GrantReward from paying it.
  SetInt(LavaRunOutcomeKey, Failed);
  UpdateLavaChallengeLevel();
}

// Rounds count only inside a run that can still go on: not before a start, not after
// a lost round, not past the top (the tower has no eighth level).
bool LavaChallengeMgr::RoundsOpen() const {
  return IsLavaActive() && !isFail && !Rules::IsOver(GetLavaChallengeLevel());
}

void LavaChallengeMgr::WinRound() {
  if (!RoundsOpen()) return;
  UpdateLavaChallengeLevel();
  onShowLavaMainMenu.Raise();
}

void LavaChallengeMgr::FailRound() {
  if (!RoundsOpen()) return;
  // The subscription made in Init turns this into FailLavaChallenge, which sets isFail and so
  // closes RoundsOpen to further rounds.
  onLavaChallengeFailed.Raise();
  onShowLavaMainMenu.Raise();
}

void LavaChallengeMgr::TimeOutFromButton() {
  gameObject().SetActive(true);
  if (TimeoutScreen) TimeoutScreen->Show(*this);
  ResetLavaChallengeLevel();
}

void LavaChallengeMgr::ShowDebug(bool flag) {
  if (DebugButtons) DebugButtons->SetActive(!flag);
}

void LavaChallengeMgr::Update() {
  const engine::Input& input = engine::Input::Current();
  if (input.GetKeyDown(engine::KeyCode::W)) WinRound();
  if (input.GetKeyDown(engine::KeyCode::F)) FailRound();
}

void LavaChallengeMgr::OnDestroy() {
  onLavaChallengeFailed.Unsubscribe(_failed);
  onLavaChallengeStarted.Unsubscribe(_started);
  onCloseLavaChallenge.Unsubscribe(_closed);
  // Only the live instance clears Agent; a duplicate destroyed by Init leaves it in place.
  if (Agent == this) Agent = nullptr;
}

}  // namespace progression::LavaChallenge
