#include "economy/LivesMgr.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "shell/Stores.h"

namespace economy {

void LivesMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
}

void LivesMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

int LivesMgr::GetLives() const { return shell::Prefs().GetInt(LivesKey, maxLives); }

void LivesMgr::SetLives(int lives) {
  lives = std::clamp(lives, 0, maxLives);
  if (lives == GetLives()) return;
  shell::Prefs().SetInt(LivesKey, lives);
  shell::Prefs().Save();
  OnLivesChanged.Raise();
}

void LivesMgr::ShowLivesCounter() {
  if (lifeCounterButton) lifeCounterButton->SetActive(true);
}

void LivesMgr::HideLivesCounter() {
  if (lifeCounterButton) lifeCounterButton->SetActive(false);
}

void LivesMgr::ShowLivesPanel() {
  if (livesPanel) livesPanel->SetActive(true);
}

}  // namespace economy
