#include "progression/lava/LavaChallengePreviewScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "progression/LavaChallengeMgr.h"

namespace progression::LavaChallenge {

void LavaChallengePreviewScreen::Init(LavaChallengeMgr& manager) {
  const engine::Ref<LavaChallengePreviewScreen> self(this);
  const engine::Ref<LavaChallengeMgr> mgr(&manager);
  if (StartBtn) {
    StartBtn->onClick.RemoveAllListeners();
    StartBtn->onClick.AddListener([self] {
      if (self) self->Hide();
      LavaChallengeMgr::onLavaChallengeStarted.Raise();
    });
  }
  if (CloseBtn) {
    CloseBtn->onClick.RemoveAllListeners();
    CloseBtn->onClick.AddListener([self, mgr] {
      if (mgr) mgr->gameObject().SetActive(false);
      if (self) self->Hide();
    });
  }
}

void LavaChallengePreviewScreen::Show() { gameObject().SetActive(true); }

void LavaChallengePreviewScreen::Hide() { gameObject().SetActive(false); }

}  // namespace progression::LavaChallenge
