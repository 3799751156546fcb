#include "match/results/RetryButton.h"

#include "economy/lives/LivesMgr.h"
#include "match/LevelMgr.h"
#include "shell/GameSystem.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sound/Haptic.h"

namespace match {
namespace {

bool OnlineMatch() {
  return shell::GameSystem::Agent && shell::GameSystem::Agent->GameType != shell::GameType::Default;
}

}  // namespace

void RetryButton::HandleClick() {
  shell::Haptic::Light();
  shell::QuenlooTavelle::ShowInterstitial([](bool) { Restart(); }, false,
                                          OnlineMatch() ? OnlineFailedAd : LevelFailedAd);
}

void RetryButton::Restart() {
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (!root) return;
  if (OnlineMatch()) {
    root->FinishGame();
    return;
  }
  if (economy::LivesMgr::Agent && economy::LivesMgr::Agent->GetLives() <= 0) {
    economy::LivesMgr::Agent->ShowLivesPanel();
    return;
  }
  if (LevelMgr::Agent) LevelMgr::Agent->IncAttempt();
  root->RetryGame();
}

}  // namespace match
