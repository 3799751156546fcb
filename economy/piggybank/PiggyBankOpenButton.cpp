#include "economy/piggybank/PiggyBankOpenButton.h"

#include "economy/piggybank/PiggyBankManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace economy {

void PiggyBankOpenButton::Init() {
  if (!manager) manager = PiggyBankManager::Instance;
  if (!manager) return;
  manager->onCoinsUpdated.UnsubscribeOwner(this);
  const engine::Ref<PiggyBankOpenButton> self(this);
  manager->onCoinsUpdated.Subscribe(
      [self](int coins) {
        if (self) self->UpdateFill(coins);
      },
      this);
  if (auto* button = GetComponent<engine::Button>()) {
    button->onClick.RemoveListeners(this);
    const engine::Ref<PiggyBankManager> bank = manager;
    button->onClick.AddListener(
        [bank] {
          if (bank) bank->ShowPiggyBankUI();
        },
        this);
  }
  UpdateFill(manager->GetCurrentCoins());
}

void PiggyBankOpenButton::UpdateFill(int coins) {
  if (!manager) return;
  if (notification) notification->SetActive(manager->IsFull());
  if (fillImage && manager->GetMaxCoins() > 0)
    engine::DoFillAmount(*fillImage, static_cast<float>(coins) / static_cast<float>(manager->GetMaxCoins()),
                         FillSeconds);
}

void PiggyBankOpenButton::OnEnable() { gameObject().SetActive(false); }

void PiggyBankOpenButton::OnDestroy() {
  if (manager) manager->onCoinsUpdated.UnsubscribeOwner(this);
}

void PiggyBankOpenButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(manager);
  map.Remap(fillImage);
  map.Remap(notification);
}

}  // namespace economy
