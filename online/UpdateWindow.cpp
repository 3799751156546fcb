#include "online/UpdateWindow.h"

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "online/MatchmakingManager.h"
#include "online/MatchmakingUI.h"
#include "platform/WebBrowser.h"
#include "shell/GameSystem.h"

namespace online {

void UpdateWindow::Init() {
  _url = StoreListing;
  const engine::Ref<UpdateWindow> self(this);
  if (updateBtn)
    updateBtn->onClick.AddListener([self] {
      if (self) platform::WebBrowser::OpenURL(self->_url);
    });
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      if (self) self->Close();
    });
}

void UpdateWindow::Close() {
  if (MatchmakingManager::Instance && MatchmakingManager::Instance->ui)
    MatchmakingManager::Instance->ui->gameObject().SetActive(false);
  if (shell::GameSystem::Agent && shell::GameSystem::Agent->MoneyRoomMgr)
    shell::GameSystem::Agent->MoneyRoomMgr->ReInit();
  engine::Destroy(gameObject());
}

void UpdateWindow::OnDestroy() {
  if (updateBtn) updateBtn->onClick.RemoveAllListeners();
  if (closeBtn) closeBtn->onClick.RemoveAllListeners();
}

void UpdateWindow::RemapReferences(const engine::CloneMap& map) {
  BaseOnlineMenu::RemapReferences(map);
  map.Remap(updateBtn);
  map.Remap(closeBtn);
}

}  // namespace online
