#include "online/MatchmakingManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "shell/GameSystem.h"

namespace online {

void MatchmakingManager::Init() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  if (_initialised) return;
  _initialised = true;
  if (shell::GameSystem::Agent) maxSearchTime = shell::GameSystem::Agent->MaxSearchTime;
}

void MatchmakingManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MatchmakingManager::KillConnection() { isPrivateLobby = false; }

void MatchmakingManager::EnableDebug() {
  isDebug = true;
  if (debugText) debugText->SetActive(true);
}

}  // namespace online
