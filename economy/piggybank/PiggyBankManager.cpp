/*
 * Keeps a bank of coins that fills up during a limited period and pays out when a purchase is
 * confirmed. Init loads the saved state, registers the grant with the store and then sets up the
 * panel and the button; AddCoins fills the bank, and the timer empties it when the period ends. A
 * claim has two halves: BeginClaim stores the amount being bought, and ConfirmIAPAndClaim later
 * pays it out and starts a new period. Changes to the coins or the period end are saved before
 * listeners are told of the new values.
 */
#include "economy/piggybank/PiggyBankManager.h"

#include <charconv>
#include <cstdint>

#include "economy/CoinMgr.h"
#include "economy/piggybank/PiggyBankOpenButton.h"
#include "economy/piggybank/PiggyBankUI.h"
#include "economy/store/PurchaseService.h"
#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "match/LevelMgr.h"
#include "shell/SceneKit.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/analytics/PlacementType.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/style/PanelStyle.h"
#include "shell/style/UiStyle.h"
#include "shell/wallet/ResourcesMgr.h"

namespace economy {
namespace {

constexpr const char* Tag = "PiggyBank";

// A saved period end, or none for "0", nothing, or text that is no tick count.
std::optional<engine::DateTime> ReadTicks(const std::string& text) {
  std::int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // The whole text must be a number: "12ab" stops early, and a value too large for 64 bits comes
  // back as an error. Empty text fails as well, but without a warning, as it only means that
  // nothing was saved.
  if (error != std::errc() || end != text.data() + text.size()) {
    if (!text.empty())
      engine::Log::Warning("unreadable period end \"" + text + "\"; a new period starts", Tag);
    return std::nullopt;
  }
  // The 0 that stands for no saved value ends here, together with counts outside the range of a
  // DateTime, before the constructor sees them.
  if (ticks <= 0 || ticks > engine::DateTime::MaxTicks) return std::nullopt;
  return engine::DateTime(ticks, engine::DateTimeKind::Local);
}

}  // namespace

// The panel gets a reference to the bank, so the bank is made first. The open button is built
// separately, and Init still has to be called afterwards.
PiggyBankManager& PiggyBankManager::Build(engine::World& world, engine::Transform& parent) {
  auto& bank = world.CreateUIObject("PiggyBankManager", &parent).AddComponent<PiggyBankManager>();
  bank.activeUI = &PiggyBankUI::Build(world, parent, bank);
  return bank;
}

// Links both ways: the button gets its manager, and the manager keeps the button so that Init and
// ShowPiggyButton can reach it. Calling this again replaces the button the manager knows.
PiggyBankOpenButton& PiggyBankManager::BuildOpenButton(engine::World& world, engine::Transform& parent,
                                                       PiggyBankManager& manager, engine::Vector2 position) {
  engine::Button& button =
      shell::Styled(shell::SceneKit::Button(world, "PiggyBankOpenButton", parent, "", position, {300, 160}),
                    shell::UiStyle::Buy);
  engine::Image& gauge = shell::Styled(shell::SceneKit::Picture(world, "Fill", button.transform(), {260, 40}),
                                       shell::PanelStyle::Fill);
  gauge.type = engine::ImageType::Filled;
  // The gauge and the badge lie on top of the button, so neither may catch the clicks meant for
  // it.
  gauge.raycastTarget = false;
  engine::Image& badge =
      shell::Styled(shell::SceneKit::Picture(world, "Notification", button.transform(), {50, 50}),
                    shell::PanelStyle::Badge);
  badge.SetColor({0.9f, 0.1f, 0.1f, 1.0f});
  badge.raycastTarget = false;
  auto& open = button.gameObject().AddComponent<PiggyBankOpenButton>();
  open.manager = &manager;
  open.fillImage = &gauge;
  open.notification = &shell::SceneKit::Hidden(badge.gameObject());
  manager.openButton = &open;
  return open;
}

void PiggyBankManager::Init() {
  // A second bank removes itself before it loads, registers or raises anything, so the first one
  // stays in charge.
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  Load();
  // Fullness is not saved but worked out from the coins, which also covers a limit that has become
  // lower than the saved amount.
  isFull = currentCoins >= maxCoins;
  if (PurchaseService* store = PurchaseService::Instance) {
    // Dropping the old grants first keeps a repeated Init from paying one purchase twice.
    store->UnregisterProductGrants(this);
    const engine::Ref<PiggyBankManager> self(this);
    // The grant checks its reference before use, so it does nothing once the bank is gone.
    store->RegisterProductGrant(ProductId, this, [self] {
      if (self) self->ConfirmIAPAndClaim();
    });
  }
  if (activeUI) activeUI->Init();
  if (openButton) openButton->Init();
}

void PiggyBankManager::Load() {
  currentCoins = shell::Prefs().GetInt(CoinsKey, 0);
  const auto saved = ReadTicks(shell::Prefs().GetString(ExpirationTimeKey, "0"));
  // Without a usable saved end a full period starts now. A saved end that has already passed is
  // kept, and the timer then resets the bank on its next pass.
  expirationTime = saved ? *saved : engine::DateTime::Now().AddHours(timeoutDuration);
  isInitialized = true;
  onCoinsUpdated.Raise(currentCoins);
  onTimeRemainingUpdated.Raise(GetTimeRemaining());
}

void PiggyBankManager::Save() const {
  auto& prefs = shell::Prefs();
  // The store takes every write; a failed save is logged here and reported to the player by the store.
  prefs.SetInt(CoinsKey, currentCoins).IgnoreError();
  prefs.SetString(ExpirationTimeKey, std::to_string(expirationTime.Ticks())).IgnoreError();
  if (auto saved = prefs.Save(); !saved) engine::Log::Warning("not saved: " + saved.error().message, Tag);
}

// The timer can start before Init has loaded anything, so it only ticks until isInitialized is
// set; otherwise it would act on a period end that was never read.
void PiggyBankManager::OnEnable() { StartRoutine(Timer()); }

void PiggyBankManager::OnDestroy() {
  if (PurchaseService::Instance) PurchaseService::Instance->UnregisterProductGrants(this);
  // A duplicate destroyed by Init is not the Instance and must not clear the pointer to the bank
  // that stays.
  if (Instance == this) Instance = nullptr;
}

void PiggyBankManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(activeUI);
  map.Remap(openButton);
}

engine::Routine PiggyBankManager::Timer() {
  while (true) {
    if (isInitialized) {
      const double remaining = GetTimeRemaining();
      onTimeRemainingUpdated.Raise(remaining);
      // Listeners hear of the zero or negative remainder first, and the reset then announces the
      // new period. As the end is saved as a point in time, a period that ran out while the game
      // was closed is caught here too.
      if (remaining <= 0) ResetPiggyBank();
    }
    co_await engine::Wait(TimerStepSeconds);
  }
}

// The result is in hours with a fraction, so 90 minutes give 1.5, and it turns negative once the
// end has passed.
double PiggyBankManager::GetTimeRemaining() const {
  const std::int64_t ticks = expirationTime.Ticks() - engine::DateTime::Now().Ticks();
  return static_cast<double>(ticks) / static_cast<double>(engine::TimeSpan::TicksPerHour);
}

// Whatever exceeds the limit is lost: with 95 held, a limit of 100 and 10 added, the bank holds
// 100. The full event fires once per filling, because isFull turns away later calls until a reset.
void PiggyBankManager::AddCoins(int amount) {
  if (isFull || amount <= 0) return;
  currentCoins += amount;
  if (currentCoins >= maxCoins) {
    currentCoins = maxCoins;
    isFull = true;
    onPiggyBankFull.Raise();
  }
  Save();
  onCoinsUpdated.Raise(currentCoins);
}

// The new period runs from now, not from the old end. The amount kept under ClaimKey is left
// alone, so a purchase still waiting for its verdict keeps its sum.
void PiggyBankManager::ResetPiggyBank() {
  currentCoins = 0;
  isFull = false;
  expirationTime = engine::DateTime::Now().AddHours(timeoutDuration);
  Save();
  onPiggyBankReset.Raise();
  onCoinsUpdated.Raise(0);
  onTimeRemainingUpdated.Raise(GetTimeRemaining());
}

void PiggyBankManager::ShowPiggyBankUI() {
  if (activeUI) activeUI->Show();
}

void PiggyBankManager::HidePiggyBankUI() {
  if (activeUI) activeUI->Hide();
}

void PiggyBankManager::ShowPiggyButton(bool show) {
  if (openButton) openButton->gameObject().SetActive(show);
}

void PiggyBankManager::ShowClaimPiggyBankPanel() { onShowIAPConfirmation.Raise(currentCoins); }

int PiggyBankManager::BeginClaim() {
  // What the bank holds now is what the player is about to pay for; it is
  // kept apart, since the period may end (and empty the bank) before the
  // store's verdict arrives, even after a restart.
  shell::Prefs().SetInt(ClaimKey, currentCoins).IgnoreError();  // the store takes every write
  Save();
  return currentCoins;
}

int PiggyBankManager::ConfirmIAPAndClaim() {
  // What the player paid for: the amount fixed when the purchase started, or
  // what the bank holds when a verdict comes for a purchase started elsewhere.
  const int coins = shell::Prefs().GetInt(ClaimKey, currentCoins);
  // Once removed, the stored amount cannot be used for a later purchase. The reset that follows
  // also saves, which writes the removal out.
  shell::Prefs().DeleteKey(ClaimKey);
  ResetPiggyBank();
  onPiggyBankClaimed.Raise();
  if (shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get()) {
    if (base::Status added = wallet->Add(shell::ResourceType::Coins, coins); !added)
      engine::Log::Error(
          "Paid " + std::to_string(coins) + " piggy bank coins not granted: " + added.error().message, Tag);
  }
  if (CoinMgr::Agent) {
    const engine::Vector3 at = transform().position();
    CoinMgr::Agent->MoveCoinsOnUI(coins, {at.x, at.y});
  }
  ReportClaim(coins);
  return coins;
}

// Called after the wallet has been credited, so the balance reported already includes the claimed
// coins.
void PiggyBankManager::ReportClaim(int coins) const {
  shell::ItemTransactionParameters record({shell::ItemNameType::Coin, shell::ItemType::soft_currency}, coins,
                                          shell::TransactionType::In);
  record.level = std::to_string(match::LevelMgr::Current());
  record.unitCost = 0;
  if (shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get())
    record.balance = wallet->Get(shell::ResourceType::Coins);
  record.placement = shell::ToString(shell::PlacementType::open_piggy_bank);
  record.currencyUsed = shell::CurrencyUsed::hard_currency;
  shell::QuenlooTavelle::OnItemTransaction(record);
}

// Moves the end a day closer without resetting anything itself; if that puts it in the past, the
// timer empties the bank on its next pass.
void PiggyBankManager::AdvanceOneDay() {
  if (!AreCheatsEnabled) return;
  expirationTime = expirationTime.AddDays(-1);
  Save();
  onTimeRemainingUpdated.Raise(GetTimeRemaining());
}

void PiggyBankManager::SetToLastSeconds() {
  if (!AreCheatsEnabled) return;
  expirationTime = engine::DateTime::Now().AddSeconds(5);
  Save();
  onTimeRemainingUpdated.Raise(GetTimeRemaining());
}

}  // namespace economy
