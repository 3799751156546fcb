#include "match/TwoPlayersGameMgr.h"

#include "economy/CoinMgr.h"
#include "economy/LivesMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/BotPlayer.h"
#include "match/LevelMgr.h"
#include "match/MatchPlaceholderScreen.h"
#include "match/MoneyMgr.h"
#include "shell/GameSystem.h"
#include "shell/QuenlooTavelle.h"

namespace match {

int TwoPlayersGameMgr::LevelMoves(int level) {
  if (level < 1) return 0;
  if (level == 1) return 5;
  return level < 10 ? 10 : 15;
}

void TwoPlayersGameMgr::Init() {
  Agent = this;
  if (MoneyMgr) MoneyMgr->Init();
  TryRun();
  if (economy::LivesMgr::Agent) economy::LivesMgr::Agent->HideLivesCounter();
}

void TwoPlayersGameMgr::TryRun() {
  if (_isStarted) return;
  _isStarted = true;
  _isPlaying = true;
  if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->ShowCoinCounter(false);
  const int level = LevelMgr::Agent ? LevelMgr::Agent->GetLevel() : 1;
  shell::QuenlooTavelle::OnGameStarted(std::to_string(level),
                                       {{"number_of_objectives", 0}, {"level_moves", LevelMoves(level)}});
  if (shell::GameSystem::Agent) shell::GameSystem::Agent->IsGameIsRetry = false;
  matchScreen = match::MatchPlaceholderScreen::Build("Match against the bot");
}

void TwoPlayersGameMgr::UpdateScores() {
  GameMgr::UpdateScores();
  if (auto* bot = dynamic_cast<BotPlayer*>(OpponentPlayer.Get()))
    bot->SetPlayerScore(lastPlayerScore, lastOpponentScore);
}

engine::Routine TwoPlayersGameMgr::FinishCoroutine() {
  // The result screens come later; the match hands control back at once.
  _isPlaying = false;
  co_return;
}

void TwoPlayersGameMgr::OnDisable() {
  if (matchScreen) matchScreen->SetActive(false);
}

void TwoPlayersGameMgr::OnDestroy() {
  if (matchScreen) engine::Destroy(matchScreen.Get());
  GameMgr::OnDestroy();
}

}  // namespace match
