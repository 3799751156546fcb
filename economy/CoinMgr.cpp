#include "economy/CoinMgr.h"

#include <algorithm>

#include "economy/CoinCounter.h"
#include "economy/store/ShopMgr.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/LevelMgr.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/analytics/PlacementType.h"
#include "shell/saved/CloudSaveIOS.h"
#include "shell/sdk/QuenlooTavelle.h"

namespace economy {
namespace {

void ReportFirstLaunchCoins() {
  shell::ItemTransactionParameters grant(
      shell::ItemTransactionInfo(shell::ItemNameType::Coin, shell::ItemType::soft_currency),
      CoinMgr::FirstLaunchCoins, shell::TransactionType::In);
  grant.level = std::to_string(match::LevelMgr::Current());
  grant.unitCost = 1;
  grant.balance = CoinMgr::FirstLaunchCoins;
  grant.currencyUsed = shell::CurrencyUsed::free;
  grant.placement = shell::ToString(shell::PlacementType::coins_on_first_launch);
  shell::QuenlooTavelle::OnItemTransaction(grant);
}

engine::RectTransform& Rect(engine::Component& component) {
  return static_cast<engine::RectTransform&>(component.transform());
}

}  // namespace

CoinMgr::CoinMgr() = default;
CoinMgr::~CoinMgr() = default;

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
  if (CoinCounter) {
    if (!coinPrefab) coinPrefab = CoinCounter->flyCoin;
    if (!canvas) canvas = &Rect(*CoinCounter);
    if (!Target) Target = &Rect(*CoinCounter);
  }
  if (coinPrefab && CoinCounter && !coinPool)
    coinPool =
        std::make_unique<shell::SimplePool<engine::Image>>(*coinPrefab, PoolSize, &CoinCounter->transform());
  if (coinBtn && !_coinClick) {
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

void CoinMgr::MoveCoinsOnUI(int count, engine::Vector2 screenPosition, bool /*needToHideAfter*/) {
  if (screenPosition.sqrMagnitude() < 1e-10f || !coinPool || !canvas) return;
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, screenPosition, nullptr, local);
  if (count <= 0) return;
  for (int i = 0; i < std::min(count, MaxFlyingCoins); ++i) {
    if (engine::Image* coin = coinPool->Get(engine::Vector3::zero(), engine::Quaternion{}))
      FlyCoin(*coin, local, i);
  }
}

void CoinMgr::FlyCoin(engine::Image& coin, engine::Vector2 from, int index) {
  engine::RectTransform& rect = Rect(coin);
  rect.SetLocalScale(engine::Vector3::one());
  rect.SetAnchoredPosition(from);
  const engine::Vector2 burst = from + engine::Random::insideUnitCircle() * BurstRadius;
  const engine::Ref<engine::Image> flying(&coin);
  const engine::Ref<CoinMgr> self(this);
  engine::DoAnchorPos(rect, burst, BurstSeconds).OnComplete([self, flying, index] {
    if (!self || !flying || !self->Target) return;
    engine::Transform& t = flying->transform();
    const engine::Vector3 start = t.position();
    const engine::Vector3 end = self->Target->position();
    const engine::Vector3 middle =
        (start + end) * 0.5f + engine::Vector3{engine::Random::Range(-300.0f, 300.0f), 0, 0};
    const float delay = self->delayToMove + CoinStagger * static_cast<float>(index);
    engine::DoPath(t, {middle, end}, self->coinMoveTime, 10)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(delay)
        .OnComplete([self, flying] {
          if (self && flying && self->isActiveAndEnabled()) self->StartRoutine(self->Land(flying));
        });
    engine::DoScale(t, 0.5f, self->coinMoveTime).SetDelay(delay);
  });
}

engine::Routine CoinMgr::Land(engine::Ref<engine::Image> coin) {
  engine::Transform& t = coin->transform();
  engine::GameObject* shine = t.childCount() > 1 ? &t.GetChild(1).gameObject() : nullptr;
  if (shine) shine->SetActive(false);
  co_await engine::Wait(LandedSeconds);
  if (!coin) co_return;
  if (shine) shine->SetActive(true);
  if (coinPool) coinPool->Return(coin.Get());
}

}  // namespace economy
