#include "economy/CoinMgr.h"

#include "economy/CoinCounter.h"
#include "economy/ShopMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "match/LevelMgr.h"
#include "shell/CloudSaveIOS.h"
#include "shell/ItemTransactionParameters.h"
#include "shell/PlacementType.h"
#include "shell/QuenlooTavelle.h"

namespace economy {
namespace {

void ReportFirstLaunchCoins() {
  shell::ItemTransactionParameters grant(
      shell::ItemTransactionInfo(shell::ItemNameType::Coin, shell::ItemType::soft_currency),
      CoinMgr::FirstLaunchCoins, shell::TransactionType::In);
  grant.level = std::to_string(match::LevelMgr::Agent ? match::LevelMgr::Agent->GetLevel() : 1);
  grant.unitCost = 1;
  grant.balance = CoinMgr::FirstLaunchCoins;
  grant.currencyUsed = shell::CurrencyUsed::free;
  grant.placement = shell::ToString(shell::PlacementType::coins_on_first_launch);
  shell::QuenlooTavelle::OnItemTransaction(grant);
}

}  // namespace

void CoinMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  // Only a store that reads fine and holds no balance is a first launch; an
  // unreadable balance is never overwritten.
  const auto stored = shell::CloudSaveIOS::CloudTryReadInt(CoinsCountKey);
  if (stored.ok() && !stored.value().has_value()) {
    if (shell::CloudSaveIOS::CloudWriteInt(CoinsCountKey, FirstLaunchCoins).ok()) ReportFirstLaunchCoins();
  }
  if (coinBtn) {
    _coinClick = coinBtn->onClick.AddListener([] {
      if (ShopMgr::Agent) ShopMgr::Agent->ShowShop({}, true);
    });
  }
  if (CoinCounter) CoinCounter->Init();
}

void CoinMgr::OnDestroy() {
  if (_coinClick && coinBtn) coinBtn->onClick.RemoveListener(_coinClick);
  if (Agent == this) Agent = nullptr;
}

void CoinMgr::ShowCoinCounter(bool show) {
  engine::Log::Info(std::string("show") + (show ? "True" : "False") + gameObject().name());
  if (CoinCounter) CoinCounter->gameObject().SetActive(show);
}

}  // namespace economy
