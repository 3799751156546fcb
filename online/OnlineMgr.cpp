#include "online/OnlineMgr.h"

#include "engine/GameObject.h"
#include "engine/NumberFormat.h"
#include "engine/World.h"
#include "match/MatchPlaceholderScreen.h"
#include "match/MoneyMgr.h"
#include "match/ScoreMgr.h"
#include "online/MatchmakingManager.h"
#include "shell/GameSystem.h"

namespace online {

void OnlineMgr::Init() {
  if (_isStarted) return;
  Agent = this;
  const auto stake = MatchmakingManager::Instance ? static_cast<std::int64_t>(MatchmakingManager::Instance->currentStake)
                                                  : static_cast<std::int64_t>(StakeTier::K1);
  if (match::ScoreMgr::Agent) match::ScoreMgr::Agent->UseCash(stake);
  if (MoneyMgr) MoneyMgr->Init();
  TryRun();
}

void OnlineMgr::TryRun() {
  if (_isStarted) return;
  _isStarted = true;
  const StakeTier stake = MatchmakingManager::Instance ? MatchmakingManager::Instance->currentStake : StakeTier::K1;
  const std::int64_t prize = 2 * static_cast<std::int64_t>(stake);
  matchScreen = match::MatchPlaceholderScreen::Build("Online match", "$" + engine::NumberFormat::ToString(prize, "N0"));
}

void OnlineMgr::OnDisable() {
  if (matchScreen) matchScreen->SetActive(false);
}

void OnlineMgr::OnDestroy() {
  if (matchScreen) engine::Destroy(matchScreen.Get());
  match::GameMgr::OnDestroy();
}

}  // namespace online
