#include "online/AcceptBetMenu.h"

#include <utility>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "online/BetToggle.h"
#include "online/MatchmakingManager.h"
#include "online/rules/OnlineMenuRules.h"

namespace online {

void AcceptBetMenu::Init() {
  if (_offerToken) return;
  const engine::Ref<AcceptBetMenu> self(this);
  _offerToken = MatchmakingManager::OnStakeReceived.Subscribe([self](int stake) {
    if (self) self->OnOffer(stake);
  });
}

void AcceptBetMenu::OnOffer(int stake) {
  // The offer event is shared by every world of the process; a popup answers
  // only the offers its own world's matchmaking receives.
  if (engine::World::Current() && engine::World::Current() != &world()) return;
  // Only a tier is ever shown: any other number is not an offer the player can take.
  const auto shown = ShownStakeOffer(stake);
  if (!shown) return;
  Show(
      *shown,
      [stake] {
        if (MatchmakingManager::Instance) MatchmakingManager::Instance->AcceptStake(stake);
      },
      [] {
        if (MatchmakingManager::Instance) MatchmakingManager::Instance->DeclineStake();
      });
}

void AcceptBetMenu::Show(std::int64_t stake, std::function<void()> acceptAction,
                         std::function<void()> declineAction) {
  gameObject().SetActive(true);
  if (stakeText) stakeText->SetText(engine::TextFormat::Format("Do you accept bet ${0:N0}?", stake));
  const AcceptStakeLook look = AcceptStakeFor(BetToggle::FreeCash(), stake);
  if (notEnoughMoney) notEnoughMoney->SetActive(look.notEnoughMoneyShown);
  const engine::Ref<AcceptBetMenu> self(this);
  if (acceptBtn) {
    acceptBtn->onClick.RemoveAllListeners();
    acceptBtn->SetInteractable(look.acceptInteractable);
    acceptBtn->onClick.AddListener([self, accept = std::move(acceptAction)] {
      if (self) self->Hide();
      if (accept) accept();
    });
  }
  if (declineBtn) {
    declineBtn->onClick.RemoveAllListeners();
    declineBtn->onClick.AddListener([self, decline = std::move(declineAction)] {
      if (self) self->Hide();
      if (decline) decline();
    });
  }
}

void AcceptBetMenu::Hide() {
  gameObject().SetActive(false);
  if (acceptBtn) acceptBtn->onClick.RemoveAllListeners();
  if (declineBtn) declineBtn->onClick.RemoveAllListeners();
}

void AcceptBetMenu::OnDestroy() {
  if (_offerToken) MatchmakingManager::OnStakeReceived.Unsubscribe(_offerToken);
  _offerToken = 0;
}

void AcceptBetMenu::RemapReferences(const engine::CloneMap& map) {
  map.Remap(acceptBtn);
  map.Remap(declineBtn);
  map.Remap(notEnoughMoney);
  map.Remap(stakeText);
}

}  // namespace online
