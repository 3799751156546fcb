/*
 * Runs one booster button from set-up to use. Init takes its key, price and item from the catalog,
 * settles whether it is locked or free, and hooks up the click and the wallet's change event. Show
 * fades it in or out, and a click goes to TryActivateBooster, which picks one way to pay, applies
 * the booster to the running match and sends the records. Init must come first, since the owned
 * count depends on the wallet and key it sets.
 */
#include "progression/boosters/BoosterButton.h"

#include "economy/store/ShopMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/GameMgr.h"
#include "match/LevelMgr.h"
#include "progression/WorldTweens.h"
#include "progression/boosters/BoosterCatalog.h"
#include "progression/boosters/IBoosterTarget.h"
#include "progression/rules/BoosterRules.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "shell/GameSystem.h"
#include "shell/SceneServices.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression {
namespace {

constexpr const char* Tag = "BoosterButton";

int BoosterStreak() { return BoosterStreakMgr::Agent ? BoosterStreakMgr::Agent->GetStreak() : 0; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Fills the fields the records share; the callers add cost, balance, placement and currency.
shell::ItemTransactionParameters Record(shell::ItemTransactionInfo item, double units,
                                        shell::TransactionType type, int level) {
  shell::ItemTransactionParameters record(std::move(item), units, type);
  record.level = std::to_string(level);
  return record;
}

}  // namespace

// The wallet, level, key and price are set before SetUnlocked, which reads the level for the free
// use and the owned count through the key.
void BoosterButton::Init() {
  resourcesMgr = shell::ResourcesMgr::Agent;
  playerLevel = match::LevelMgr::Current();
  const shell::GameSettings settings =
      shell::GameSystem::Agent ? shell::GameSystem::Agent->GameSettings : shell::GameSettings{};
  const BoosterCatalog entry = BoosterCatalog::For(boosterType, settings, price, itemNameType);
  thisKey = entry.key;
  itemNameType = entry.item;
  price = entry.price;
  _usedPlacement = entry.usedPlacement;
  SetActive(freeObj, false);
  SetUnlocked(BoosterRules::IsUnlockedAtStart(boosterType == shell::BoosterType::Hint, unlockLevel,
                                              playerLevel, UnlockOnLevelStart));
  canvasGroup = GetComponent<engine::CanvasGroup>();
  clickButton = GetComponent<engine::Button>();
  if (clickButton) {
    // Init may run again on the same button; without this removal one click would then activate
    // the booster twice.
    clickButton->onClick.RemoveListeners(this);
    const engine::Ref<BoosterButton> self(this);
    clickButton->onClick.AddListener(
        [self] {
          if (self) self->TryActivateBooster();
        },
        this);
  }
  if (unlockText) unlockText->gameObject().SetActive(false);
  match::GameMgr* running = match::GameMgr::Agent;
  // A running manager is kept only if it can take boosters. Otherwise the reference stays empty
  // and TryActivateBooster stops before spending.
  twoPlayersGameMgr = IBoosterTarget::Of(running) ? running : nullptr;
  // Invisible until Show(true) fades it in.
  if (canvasGroup) canvasGroup->SetAlpha(0);
  if (priceText) priceText->SetText(std::to_string(price));
  if (ownedCountText) ownedCountText->SetText(std::to_string(Owned()));
  if (resourcesMgr) {
    resourcesMgr->OnResourceChanged.UnsubscribeOwner(this);
    const engine::Ref<BoosterButton> self(this);
    resourcesMgr->OnResourceChanged.Subscribe(
        [self](shell::ResourceType type, const std::string& name, int value) {
          if (self) self->OnResourcesChanged(type, name, value);
        },
        this);
  }
}

void BoosterButton::OnDestroy() {
  if (resourcesMgr) resourcesMgr->OnResourceChanged.UnsubscribeOwner(this);
}

// Without a wallet the count is 0, so the button shows its price.
int BoosterButton::Owned() const {
  return resourcesMgr ? resourcesMgr->Get(shell::ResourceType::Booster, thisKey) : 0;
}

void BoosterButton::SetUnlocked(bool unlock) {
  isUnlocked = unlock;
  SetActive(unlocked, unlock);
  SetActive(locked, !unlock);
  if (!unlock) return;
  // The free look returns early because CheckBoosterCount would switch the owned count or the
  // price back on.
  if (BoosterRules::IsFree(boosterType == shell::BoosterType::AdditionalMove, unlockLevel, playerLevel,
                           BoosterStreak())) {
    isFree = true;
    SetActive(freeObj, true);
    SetActive(priceObj, false);
    SetActive(ownedObj, false);
    return;
  }
  CheckBoosterCount();
}

void BoosterButton::CheckBoosterCount() {
  const bool owned = Owned() > 0;
  SetActive(ownedObj, owned);
  SetActive(priceObj, !owned);
}

// A count that falls to zero only changes the number here. The swap back to the price is made by
// CheckBoosterCount at the end of TryActivateBooster.
void BoosterButton::OnResourcesChanged(shell::ResourceType resourceType, const std::string& name, int value) {
  if (resourceType != shell::ResourceType::Booster || name != thisKey) return;
  if (value > 0) {
    SetActive(ownedObj, true);
    SetActive(priceObj, false);
  }
  if (ownedCountText) ownedCountText->SetText(std::to_string(value));
}

void BoosterButton::Show(bool show) {
  // A fade still running in the other direction would fight the new one over the same alpha.
  _fade.Kill();
  if (!canvasGroup) return;
  if (show) {
    // Both conditions are needed: a free use on a later level, as a streak can give, appears
    // without the shade or the touch lock.
    if (match::LevelMgr::Current() == unlockLevel && isFree) {
      shell::SceneServices::LockBoardTouch(true);
      SetShade(true);
    }
    SetInteractable(true);
    canvasGroup->SetAlpha(0);
    _fade = engine::DoFade(*canvasGroup, 1, 0.5f);
    return;
  }
  // Clicks are turned off before the fade, so a button that is half gone can't spend anything.
  SetInteractable(false);
  _fade = engine::DoFade(*canvasGroup, 0, 0.5f);
}

void BoosterButton::SetShade(bool on) {
  SetActive(fadeImg, on);
  SetActive(tutorialFinger, on);
  if (highlight) highlight->overrideSorting = on;
}

void BoosterButton::SetInteractable(bool interactable) {
  if (clickButton) clickButton->SetInteractable(interactable);
}

void BoosterButton::Apply() {
  if (auto* target = IBoosterTarget::Of(twoPlayersGameMgr.Get())) target->ApplyBooster(boosterType);
}

void BoosterButton::TryActivateBooster() {
  shell::SceneServices::LightHaptic();
  if (!isUnlocked) {
    ShowUnlockMessage();
    return;
  }
  if (!IBoosterTarget::Of(twoPlayersGameMgr.Get())) {
    engine::Log::Warning(std::string("no bot match to apply the ") + BoosterCatalog::Name(boosterType) +
                             " booster to; nothing is spent",
                         Tag);
    return;
  }
  // The branches run from cheapest to dearest, and each Spend both tests and pays: a refusal falls
  // through to the next branch.
  if (isFree) {
    Apply();
    ReportUse();
    // Cleared so that the next click has to pay; CheckBoosterCount below then shows the owned
    // count or price hidden during the free use.
    isFree = false;
    SetShade(false);
    SetActive(freeObj, false);
  } else if (resourcesMgr && resourcesMgr->Spend(shell::ResourceType::Booster, 1, thisKey)) {
    // Comes after Spend, so the balance in the record is the count left over.
    ReportUse();
    Apply();
  } else if (resourcesMgr && resourcesMgr->Spend(shell::ResourceType::Coins, price)) {
    // The bought booster is applied directly and never added to the wallet, so the records show it
    // coming in and going out while the owned count stays the same.
    ReportCoinPurchase();
    ReportUse();
    shell::AnalyticsHelper::coinsUsed += price;
    Apply();
  } else {
    if (economy::ShopMgr::Agent) economy::ShopMgr::Agent->ShowShop(nullptr, true);
    CheckBoosterCount();
    return;
  }
  CheckBoosterCount();
}

// The cost is 0 and the currency free even after a coin purchase, because ReportCoinPurchase has
// already recorded the payment.
void BoosterButton::ReportUse() const {
  auto use = Record({itemNameType, shell::ItemType::consumable}, 1, shell::TransactionType::Out, playerLevel);
  use.unitCost = 0;
  use.balance = Owned();
  use.placement = shell::ToString(_usedPlacement);
  use.currencyUsed = shell::CurrencyUsed::free;
  shell::QuenlooTavelle::OnItemTransaction(use);
}

// Two sides of one trade: at a price of 5, five coins go out at a unit cost of 1, and one booster
// comes in at a unit cost of 5.
void BoosterButton::ReportCoinPurchase() const {
  auto coins = Record({shell::ItemNameType::Coin, shell::ItemType::soft_currency}, price,
                      shell::TransactionType::Out, playerLevel);
  coins.unitCost = 1;
  coins.balance = resourcesMgr ? resourcesMgr->Get(shell::ResourceType::Coins) : 0;
  coins.placement = shell::ToString(shell::PlacementType::in_game);
  coins.currencyUsed = shell::CurrencyUsed::coins;
  shell::QuenlooTavelle::OnItemTransaction(coins);

  auto booster =
      Record({itemNameType, shell::ItemType::consumable}, 1, shell::TransactionType::In, playerLevel);
  booster.unitCost = price;
  booster.balance = Owned();
  booster.placement = shell::ToString(shell::PlacementType::in_game);
  booster.currencyUsed = shell::CurrencyUsed::coins;
  shell::QuenlooTavelle::OnItemTransaction(booster);
}

void BoosterButton::ShowUnlockMessage() {
  transform().SetAsLastSibling();
  if (!unlockText) return;
  engine::Label& text = *unlockText;
  auto& rect = static_cast<engine::RectTransform&>(text.transform());
  // The fade runs on the label and the rise on its rect, so both are stopped. Otherwise, after a
  // second click at 0.8 seconds, the first rise would end at 1.0 and hide the new message after
  // only 0.2.
  TweensOf(*this).Kill(&text);
  TweensOf(*this).Kill(&rect);
  text.gameObject().SetActive(true);
  text.SetText(shell::SceneServices::Translate("Tutorial.unlockatlevel") + " " + std::to_string(unlockLevel));
  text.SetAlpha(0);
  engine::DoFade(text, 1, 0.5f);
  rect.SetAnchoredPosition({0, 0});
  const engine::Ref<engine::Label> label(&text);
  // The message is fully visible after half a second, rises for one second in all, and is then
  // switched off. The Ref covers a label destroyed on the way.
  engine::DoAnchorPosY(rect, 200, 1.0f).OnComplete([label] {
    if (label) label->gameObject().SetActive(false);
  });
}

}  // namespace progression
