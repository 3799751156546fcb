/*
 * Shows the timeout popup and connects its close button, which resets the run, closes the
 * challenge through the manager and hides the popup.
 */
#include "progression/lava/LavaChallengeTimeoutScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "progression/LavaChallengeMgr.h"

namespace progression::LavaChallenge {

void LavaChallengeTimeoutScreen::Show(LavaChallengeMgr& manager) {
  gameObject().SetActive(true);
  if (rectTransform) rectTransform->SetAnchoredPosition({0, 0});
  if (!closeBtn) return;
  const engine::Ref<LavaChallengeTimeoutScreen> self(this);
  const engine::Ref<LavaChallengeMgr> mgr(&manager);
  closeBtn->onClick.RemoveAllListeners();
  // The reset is static and runs even without a manager; the popup hides last, and Hide also drops
  // this listener.
  closeBtn->onClick.AddListener([self, mgr] {
    LavaChallengeMgr::ResetLavaChallengeLevel();
    if (mgr) mgr->OnCloseLavaChallenge();
    if (self) self->Hide();
  });
}

void LavaChallengeTimeoutScreen::Hide() {
  if (closeBtn) closeBtn->onClick.RemoveAllListeners();
  gameObject().SetActive(false);
}

}  // namespace progression::LavaChallenge
