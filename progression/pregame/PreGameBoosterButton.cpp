#include "progression/pregame/PreGameBoosterButton.h"

#include "economy/store/ShopMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progression/pregame/PreGameBoosterMgr.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression {

void PreGameBoosterButton::Init() {
  if (!button) button = gameObject().GetComponent<engine::Button>();
  if (BoosterPriceTxt) BoosterPriceTxt->SetText(std::to_string(BoosterPrice));
  ShowState();
  if (!button) return;
  button->onClick.RemoveListeners(this);
  const engine::Ref<PreGameBoosterButton> self(this);
  button->onClick.AddListener(
      [self] {
        if (self) self->Click();
      },
      this);
}

void PreGameBoosterButton::Click() {
  shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get();
  if (!wallet) return;
  const int coins = wallet->Get(shell::ResourceType::Coins);
  const auto click = PreGameBoosterSelection::Press(isSelected, BoosterPrice, coins);
  if (click.openShop) {
    if (economy::ShopMgr::Agent) economy::ShopMgr::Agent->ShowShop({}, true);
    return;
  }
  if (isSelected) {
    // The refund is one wallet write.
    if (const auto refunded = wallet->Set(shell::ResourceType::Coins, click.coins); !refunded)
      engine::Log::Error("booster refund not saved: " + refunded.error().message);
  } else if (!wallet->Spend(shell::ResourceType::Coins, BoosterPrice)) {
    return;
  }
  CheckClickedStatus();
  if (PreGameBoosterMgr::Agent) PreGameBoosterMgr::Agent->ApplyPregameBooster(PreGameBoosterType);
}

void PreGameBoosterButton::CheckClickedStatus() {
  isSelected = !isSelected;
  ShowState();
}

void PreGameBoosterButton::Clear() {
  isSelected = false;
  ShowState();
}

void PreGameBoosterButton::ShowState() {
  if (price) price->SetActive(!isSelected);
  if (checkPoint) checkPoint->SetActive(isSelected);
}

}  // namespace progression
