/*
 * Builds the shop button of one paid pack, keeps its texts current and grants the pack once the
 * purchase goes through. Build only creates the parts; SetCallback must run afterwards, because it
 * fills in the price and bonus badge and creates purchaseCallback. A true verdict given to that
 * callback leads to Grant, which credits the wallet, marks the first purchase and then has
 * TrackTransaction report what was bought. The badge and the doubling of coins both go through
 * BonusApplies, which reads a flag saved per product.
 */
#include "economy/store/IAPButton.h"

#include <string>

#include "economy/lives/LivesMgr.h"
#include "economy/store/ProductPlacement.h"
#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/style/UiStyle.h"
#include "shell/wallet/ResourcesMgr.h"

namespace economy {
namespace {

using shell::ResourcesMgr;
using shell::ResourceType;

// Without a GameSystem the bonus counts as off, so callers need no null check of their own.
bool BonusOnFirstPurchase() {
  return shell::GameSystem::Agent && shell::GameSystem::Agent->IsBonusOnFirstPurchaseEnabled;
}

constexpr const char* Tag = "IAPButton";

engine::Label& Caption(engine::World& world, const char* name, engine::Transform& parent, std::string text,
                       engine::Vector2 position, float size) {
  engine::Label& label = shell::SceneKit::Text(world, name, parent, std::move(text), position);
  label.SetFontSize(size);
  // The text takes no raycasts, so a press on it reaches the button underneath.
  label.raycastTarget = false;
  return label;
}

}  // namespace

// The price starts blank and the badge hidden, since both depend on store and saved data that
// SetCallback reads later.
IAPButton& IAPButton::Build(engine::World& world, engine::Transform& parent, const IapContent& content,
                            engine::Vector2 position) {
  engine::Button& button =
      shell::Styled(shell::SceneKit::Button(world, content.ProductID, parent, "", position, {520, 300}),
                    shell::UiStyle::Buy);
  // Tinted after Styled has run, so the style cannot overwrite this colour.
  if (auto* face = button.GetComponent<engine::Image>()) face->SetColor({0.98f, 0.86f, 0.35f, 1.0f});
  // The component sits on the same object as the engine button; Btn relies on that to find it.
  auto& iap = button.gameObject().AddComponent<IAPButton>();
  iap.Content = content;
  iap.coinsText =
      &Caption(world, "Coins", button.transform(), std::to_string(content.CoinsCount), {0, 60}, 64);
  iap.price = &Caption(world, "Price", button.transform(), "", {0, -80}, 52);
  engine::Image& badge = shell::SceneKit::Picture(world, "BonusPanel", button.transform(), {240, 90});
  badge.SetColor({0.85f, 0.2f, 0.25f, 1.0f});
  badge.raycastTarget = false;
  static_cast<engine::RectTransform&>(badge.transform()).SetAnchoredPosition({170, 150});
  // A child of the badge, so showing or hiding bonusPanel takes this text along.
  iap.bonusText = &Caption(world, "BonusText", badge.transform(), "", {}, 40);
  iap.bonusPanel = &shell::SceneKit::Hidden(badge.gameObject());
  return iap;
}

// Points a clone's references at the clone's own parts instead of the original's. A new Ref field
// to a part of the button belongs here too. The closure in purchaseCallback is not remapped, so a
// clone needs its own SetCallback call.
void IAPButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(price);
  map.Remap(coinsText);
  map.Remap(bonusPanel);
  map.Remap(bonusText);
  map.Remap(_resourcesMgr);
}

engine::Button* IAPButton::Btn() const { return GetComponent<engine::Button>(); }

// The key is the prefix followed by the product id, so each product has its own first purchase. A
// key that was never written reads as 0, which means not bought yet.
bool IAPButton::IsFirstPurchaseCompleted() const {
  return shell::Prefs().GetInt(FirstPurchasePrefix + Content.ProductID, 0) == 1;
}

void IAPButton::SetFirstPurchaseCompleted() {
  shell::Prefs()
      .SetInt(FirstPurchasePrefix + Content.ProductID, 1)
      .IgnoreError();  // the store takes every write
  // A failed save is reported to the player by the store, and the flag stays pending for the next save.
  shell::Prefs().Save().IgnoreError();
}

// Worked out anew on each call, so the badge drawn by SetCallback does not fix what Grant will
// pay.
bool IAPButton::BonusApplies() const { return BonusOnFirstPurchase() && !IsFirstPurchaseCompleted(); }

void IAPButton::SetPlacement() {
  // An id without a placement leaves placementType as it was, which is PlacementType::no by
  // default.
  if (const auto placement = ProductPlacement(Content.ProductID)) placementType = *placement;
}

void IAPButton::SetCallback() {
  SetPlacement();
  if (bonusPanel) {
    const bool bonus = BonusApplies();
    bonusPanel->SetActive(bonus);
    // Shows the extra coins, not the total: a pack of 500 reads +$500 here, and Grant then adds
    // 1000.
    if (bonus && bonusText) bonusText->SetText("+$" + std::to_string(Content.CoinsCount));
  }
  if (price) price->SetText(shell::QuenlooTavelle::GetLocalizedProductPrice(Content.ProductID));
  if (coinsText) coinsText->SetText(std::to_string(Content.CoinsCount));
  _resourcesMgr = ResourcesMgr::Agent;
  const engine::Ref<IAPButton> self(this);
  // The verdict can arrive after the button is gone, so the closure holds a Ref and tests it
  // instead of keeping a bare this. A false verdict changes nothing.
  purchaseCallback = [self](bool purchased) {
    if (purchased && self) self->Grant();
  };
}

void IAPButton::Grant() {
  shell::AnalyticsHelper::SetUserAsPayer();
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform());
  // Only a RectTransform has an anchored position; with another transform listeners get the zero
  // vector. This comes ahead of the wallet additions below, so a listener must not count on the
  // new balance.
  OnSuccessPurchase.Raise(rect ? rect->anchoredPosition() : engine::Vector2{}, 10);
  // The wallet may not have existed yet when SetCallback ran, so it is looked up once more.
  if (!_resourcesMgr) _resourcesMgr = ResourcesMgr::Agent;
  ResourcesMgr* wallet = _resourcesMgr.Get();
  // The pack is paid for: a part the wallet refuses is named in the log (the
  // storage's own notice tells the player), and the rest is still granted.
  const auto give = [&](ResourceType type, int amount, const char* id) {
    base::Status added = wallet->Add(type, amount, id);
    if (!added)
      engine::Log::Error(
          "Paid " + std::to_string(amount) + " " +
              (std::string(id).empty() ? std::string(shell::ToString(type)) : std::string(id)) + " of " +
              Content.ProductID + " not granted: " + added.error().message,
          Tag);
    return added.ok();
  };
  // While the switch is off the first-purchase flag is not written, so purchases made then do not
  // use up the bonus.
  const bool bonusSwitch = BonusOnFirstPurchase();
  if (wallet) {
    // Must be read before SetFirstPurchaseCompleted below, after which BonusApplies returns false.
    const bool bonus = BonusApplies();
    if (give(ResourceType::Coins, bonus ? 2 * Content.CoinsCount : Content.CoinsCount, "")) {
      if (bonus && bonusPanel) bonusPanel->SetActive(false);
      // The bonus is spent together with the coins it doubled, so a restart
      // cannot pay it twice; a refused coin grant leaves it owed.
      if (bonusSwitch) SetFirstPurchaseCompleted();
    }
    // The results are ignored on purpose: a refused booster must not stop the ones after it.
    give(ResourceType::Booster, Content.BlockCount, ResourcesMgr::BlockBoosterId);
    give(ResourceType::Booster, Content.ExtraMoveCount, ResourcesMgr::MoveBoosterId);
    give(ResourceType::Booster, Content.HintCount, ResourcesMgr::HintBoosterId);
    give(ResourceType::Booster, Content.ShuffleCount, ResourcesMgr::ShuffleBoosterId);
  }
  // Runs after the additions, so the balances in the records already include them.
  TrackTransaction();
  if (Content.FreeHeartTimeInMinutes > 0 && LivesMgr::Agent)
    LivesMgr::Agent->StartFreeHeartTime(Content.FreeHeartTimeInMinutes);
}

void IAPButton::TrackTransaction() {
  struct Kind {
    shell::ItemNameType name;
    shell::ItemType type;
    int count;
    ResourceType resource;
    const char* id;
  };
  // Each row ties an analytics name and type to the wallet resource and id whose balance is
  // reported with it.
  const Kind kinds[] = {
      {shell::ItemNameType::Coin, shell::ItemType::soft_currency, Content.CoinsCount, ResourceType::Coins,
       ""},
      {shell::ItemNameType::BoosterBlock, shell::ItemType::consumable, Content.BlockCount,
       ResourceType::Booster, ResourcesMgr::BlockBoosterId},
      {shell::ItemNameType::BoosterAdditionalMove, shell::ItemType::consumable, Content.ExtraMoveCount,
       ResourceType::Booster, ResourcesMgr::MoveBoosterId},
      {shell::ItemNameType::BoosterHint, shell::ItemType::consumable, Content.HintCount,
       ResourceType::Booster, ResourcesMgr::HintBoosterId},
      {shell::ItemNameType::BoosterShuffle, shell::ItemType::consumable, Content.ShuffleCount,
       ResourceType::Booster, ResourcesMgr::ShuffleBoosterId},
  };
  const std::string level = std::to_string(match::LevelMgr::Current());
  for (const Kind& kind : kinds) {
    // Kinds the pack does not contain get no record: a pack of 500 coins and 2 hints sends two.
    if (kind.count <= 0) continue;
    shell::ItemTransactionParameters record({kind.name, kind.type}, kind.count, shell::TransactionType::In);
    record.level = level;
    record.unitCost = 0;
    record.currencyUsed = shell::CurrencyUsed::hard_currency;
    // Without a wallet the record is still sent, with its balance left unset.
    if (_resourcesMgr) record.balance = _resourcesMgr->Get(kind.resource, kind.id);
    record.placement = shell::ToString(placementType);
    shell::QuenlooTavelle::OnItemTransaction(record);
  }
}

}  // namespace economy
