#include "online/OnlineMgr.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/NumberFormat.h"
#include "match/MatchPlaceholderScreen.h"
#include "match/MoneyMgr.h"
#include "online/MatchmakingManager.h"
#include "online/OnlineMatchBooking.h"
#include "shell/GameSystem.h"
#include "shell/analytics/AnalyticsHelper.h"

namespace online {

void OnlineMgr::Init() {
  if (_isStarted) return;
  Agent = this;
  const auto stake = MatchmakingManager::Instance
                         ? static_cast<std::int64_t>(MatchmakingManager::Instance->currentStake)
                         : static_cast<std::int64_t>(StakeTier::K1);
  // The stake leaves the free cash in the commit that numbers the match for its booking.
  OnlineMatchBooking::BeginMatch(stake);
  BuildFinish();
  if (MoneyMgr) MoneyMgr->Init();
  TryRun();
}

void OnlineMgr::TryRun() {
  if (_isStarted) return;
  _isStarted = true;
  const StakeTier stake =
      MatchmakingManager::Instance ? MatchmakingManager::Instance->currentStake : StakeTier::K1;
  const std::int64_t prize = 2 * static_cast<std::int64_t>(stake);
  // Appended rather than "$" + text: the optimised build warns falsely of overlapping copies.
  std::string pool(1, '$');
  pool += engine::NumberFormat::ToString(prize, "N0");
  matchScreen = match::MatchPlaceholderScreen::Build("Online match", pool);
}

void OnlineMgr::HandleOpponentDisconnected() {
  if (opponentIsBot) return;
  opponentIsBot = true;
  shell::AnalyticsHelper::TrackCustomEvent("public_switch_to_bot");
}

void OnlineMgr::OnDisable() {
  if (matchScreen) matchScreen->SetActive(false);
}

void OnlineMgr::OnDestroy() {
  if (matchScreen) engine::Destroy(matchScreen.Get());
  match::GameMgr::OnDestroy();
}

}  // namespace online
