#include "scene/tests/GameWorldFixture.h"

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "scene/GameLoader.h"
#include "scene/GameSystemRoot.h"
#include "shell/GameSystem.h"

namespace scene::testing {

bool GameWorldFixture::InMoneyRoom() const {
  // The room is on when the scene loads; it counts once the staged start has run.
  return scene.root && scene.root->gameObject().activeSelf() && scene.root->StepFrame(6) >= 0 &&
         scene.root->MoneyRoomMgr && scene.root->MoneyRoomMgr->gameObject().activeInHierarchy();
}

bool GameWorldFixture::LoadingScreenOn() const {
  return scene.loader && scene.loader->LoadingScreen && scene.loader->LoadingScreen->activeSelf();
}

void GameWorldFixture::Click(const std::string& path) {
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(path)) << path;
}

}  // namespace scene::testing
