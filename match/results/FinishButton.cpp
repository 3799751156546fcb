#include "match/results/FinishButton.h"

#include "match/LevelMgr.h"
#include "shell/GameSystem.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sound/Haptic.h"

namespace match {

void FinishButton::HandleClick() {
  shell::Haptic::Light();
  const shell::GameSystem* root = shell::GameSystem::Agent;
  const bool botMatch = !root || root->GameType == shell::GameType::Default;
  // The win has already raised the level: the one just completed is one below.
  const int completed = LevelMgr::Current() - 1;
  if (botMatch && root && completed < root->LevelToStartAds) {
    CloseAndFinish();
    return;
  }
  // The button may be gone by the time the advert ends: nothing of it is kept.
  shell::QuenlooTavelle::ShowInterstitial([](bool) { CloseAndFinish(); }, false,
                                          botMatch ? LevelCompletedAd : OnlineWinAd);
}

void FinishButton::CloseAndFinish() {
  if (shell::GameSystem::Agent) shell::GameSystem::Agent->FinishGame();
}

}  // namespace match
