#include "economy/CoinMgr.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "shell/CloudSaveIOS.h"
#include "shell/SceneServices.h"

namespace economy {

void CoinMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  // Only a store that reads fine and holds no balance is a first launch; an
  // unreadable balance is never overwritten.
  const auto stored = shell::CloudSaveIOS::CloudTryReadInt(CoinsCountKey);
  if (stored.ok() && !stored.value().has_value()) {
    if (shell::CloudSaveIOS::CloudWriteInt(CoinsCountKey, FirstLaunchCoins).ok()) {
      shell::SceneServices::ReportFirstLaunchCoins(FirstLaunchCoins);
    }
  }
}

void CoinMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

void CoinMgr::ShowCoinCounter(bool show) {
  engine::Log::Info(std::string("show") + (show ? "True" : "False") + gameObject().name());
  if (CoinCounter) CoinCounter->SetActive(show);
}

}  // namespace economy
