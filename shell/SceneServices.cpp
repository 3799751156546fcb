#include "shell/SceneServices.h"

#include "engine/input/Cursor.h"
#include "engine/scene/World.h"
#include "platform/GameServices.h"
#include "shell/GameSystem.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/analytics/PlacementType.h"
#include "shell/localisation/Localization.h"
#include "shell/quality/NewVisualMgr.h"
#include "shell/quality/VisualMgr.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sound/GameSettingsMgr.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/wallet/ResourcesMgr.h"
#include "shell/web/InternetChecker.h"

namespace shell {

// Each call goes to its owner. A manager the root does not hold (a test that
// builds only part of the scene) is skipped, which every caller tolerates.

void SceneServices::InitWallet(GameSystem& root) {
  if (root.resourcesMgr) root.resourcesMgr->Init();
}

void SceneServices::InitVisual(GameSystem& root) {
  if (root.VisualMgr) root.VisualMgr->Init();
}
void SceneServices::InitNewVisual(GameSystem& root, bool newVisual, bool grayVisual) {
  if (root.NewVisualMgr) root.NewVisualMgr->Init(newVisual, grayVisual);
}

void SceneServices::InitSettingsAndSound(GameSystem& root) {
  if (root.GameSettingsMgr) root.GameSettingsMgr->Init();
  SoundsMgr::Agent = root.SoundsMgr;
}

void SceneServices::SetCursorVisible(bool visible) { engine::Cursor::Current().SetVisible(visible); }

std::string SceneServices::Translate(const std::string& key) { return Localization::GetTranslation(key); }

void SceneServices::LightHaptic() { Haptic::Light(); }

void SceneServices::PlayButtonSound() {
  if (SoundsMgr::Agent) SoundsMgr::Agent->PlayButton();
}

void SceneServices::TrackOpenShop() { AnalyticsHelper::TrackOpenShop(); }

void SceneServices::LockBoardTouch(bool locked) { boardTouchLocked = locked; }

void SceneServices::UnlockAchievement(const char* id) {
  if (id) platform::GameServices::Instance().UnlockAchievement(id);
}

}  // namespace shell
