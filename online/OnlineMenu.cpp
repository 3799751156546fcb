#include "online/OnlineMenu.h"

#include "engine/scene/CloneMap.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/ScoreMgr.h"
#include "online/BetToggle.h"
#include "online/MatchmakingManager.h"
#include "online/RatingMgr.h"
#include "online/StatsVisual.h"

namespace online {

void OnlineMenu::Init() {
  const engine::Ref<OnlineMenu> self(this);
  for (auto& toggle : betToggles) {
    if (!toggle) continue;
    toggle->OnClickBet.Subscribe(
        [self](BetToggle& bet) {
          if (self) self->OnClickBet(bet);
        },
        this);
  }
  if (addMoneyBtn)
    addMoneyBtn->onClick.AddListener([self] {
      if (self) self->AddMoney();
    });
}

void OnlineMenu::OnEnable() {
  UpdateFreeMoneyAmount();
  if (statsVisual) statsVisual->SetInstant(RatingMgr::GetState());
}

void OnlineMenu::OnClickBet(BetToggle& bet) {
  MatchmakingManager* matchmaking = MatchmakingManager::Instance;
  if (!matchmaking) return;
  matchmaking->SetStake(bet.StakeTier);
  matchmaking->Play();
}

void OnlineMenu::AddMoney() {
  if (match::ScoreMgr::Agent) match::ScoreMgr::Agent->AddScore(AddMoneyAmount);
  UpdateFreeMoneyAmount();
  for (auto& toggle : betToggles)
    if (toggle) toggle->UpdateState();
}

void OnlineMenu::UpdateFreeMoneyAmount() {
  if (freeMoneyAmount) freeMoneyAmount->SetText(engine::TextFormat::Format("${0:N0}", BetToggle::FreeCash()));
}

void OnlineMenu::RemapReferences(const engine::CloneMap& map) {
  BaseOnlineMenu::RemapReferences(map);
  for (auto& toggle : betToggles) map.Remap(toggle);
  map.Remap(freeMoneyAmount);
  map.Remap(addMoneyBtn);
  map.Remap(statsVisual);
}

}  // namespace online
