#include "economy/lives/LifeCounterButtonUI.h"

#include <string>

#include "economy/lives/LivesMgr.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace economy {

void LifeCounterButtonUI::Awake() {
  const engine::Ref<LifeCounterButtonUI> self(this);
  if (buyLivesBtn) {
    buyLivesBtn->onClick.AddListener([self] {
      if (self) self->OnLifeButtonClicked();
    });
  }
  _livesChanged = LivesMgr::OnLivesChanged.Subscribe([self] {
    if (self) self->UpdateUI();
  });
  UpdateUI();
}

void LifeCounterButtonUI::OnDestroy() {
  if (buyLivesBtn) buyLivesBtn->onClick.RemoveAllListeners();
  if (_livesChanged) LivesMgr::OnLivesChanged.Unsubscribe(_livesChanged);
}

void LifeCounterButtonUI::UpdateUI() {
  LivesMgr* lives = LivesMgr::Agent;
  if (!lives) return;
  const bool unlimited = lives->IsFreeHeartTime();
  if (infiniteLives) infiniteLives->SetActive(unlimited);
  if (lifeCountText) {
    lifeCountText->SetText(std::to_string(lives->GetLives()));
    lifeCountText->gameObject().SetActive(!unlimited);
  }
}

void LifeCounterButtonUI::OnLifeButtonClicked() {
  LivesMgr* lives = LivesMgr::Agent;
  if (lives && !lives->IsFreeHeartTime()) lives->ShowLivesPanel();
}

void LifeCounterButtonUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(lifeCountText);
  map.Remap(buyLivesBtn);
  map.Remap(infiniteLives);
}

}  // namespace economy
