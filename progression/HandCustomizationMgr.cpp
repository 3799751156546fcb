#include "progression/HandCustomizationMgr.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace progression {

void HandCustomizationMgr::Init() {
  Agent = this;
  if (screen) screen->SetActive(false);
  if (exitButton) {
    exitButton->onClick.RemoveAllListeners();
    exitButton->onClick.AddListener([] {
      if (Agent) Agent->Exit();
    });
  }
}

void HandCustomizationMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

void HandCustomizationMgr::Show(std::function<void()> onExit) {
  _onExit = std::move(onExit);
  if (screen) screen->SetActive(true);
}

void HandCustomizationMgr::Add(int count) { _pendingRings = std::min(count, 3); }

void HandCustomizationMgr::Exit() {
  if (screen) screen->SetActive(false);
  _pendingRings = 0;
  if (auto onExit = std::exchange(_onExit, nullptr)) onExit();
}

}  // namespace progression
