#include "progression/LavaChallengeMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "shell/GameSystem.h"

namespace progression::LavaChallenge {

void LavaChallengeMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  checkedNeedingToShowLavaChallenge = false;
  isFail = false;
}

void LavaChallengeMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

void LavaChallengeMgr::OnCloseLavaChallenge() {
  gameObject().SetActive(false);
  if (shell::GameSystem::Agent) shell::GameSystem::Agent->ExitLavaChallenge();
}

void LavaChallengeMgr::ShowDebug(bool flag) {
  if (DebugButtons) DebugButtons->SetActive(!flag);
}

}  // namespace progression::LavaChallenge
