#include "progression/lava/LavaChallengeFinalScreen.h"

#include "economy/CoinMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/lava/LavaChallengePlayerIcon.h"
#include "progression/lava/LavaChallengePool.h"

namespace progression::LavaChallenge {

void LavaChallengeFinalScreen::Init() {
  const engine::Ref<LavaChallengeFinalScreen> self(this);
  if (_finished == 0) {
    _finished = LavaChallengeMgr::onLavaChallengeFinished.Subscribe([self](int usersLeft) {
      if (self) self->OnLavaChallengeFinished(usersLeft);
    });
  }
  if (LavaChallengeMgr::Agent) _pool = LavaChallengeMgr::Agent->ChallengePool;
  if (CloseBtn) {
    CloseBtn->onClick.RemoveAllListeners();
    CloseBtn->onClick.AddListener([self] {
      if (self) self->Close();
    });
  }
}

void LavaChallengeFinalScreen::OnDestroy() {
  LavaChallengeMgr::onLavaChallengeFinished.Unsubscribe(_finished);
  if (CloseBtn) CloseBtn->onClick.RemoveAllListeners();
}

void LavaChallengeFinalScreen::OnLavaChallengeFinished(int usersLeft) {
  gameObject().SetActive(true);
  StopAllRoutines();
  StartRoutine(Present(usersLeft));
}

engine::Routine LavaChallengeFinalScreen::Present(int usersLeft) {
  if (CloseBtn) CloseBtn->gameObject().SetActive(false);
  if (thisCanvas) thisCanvas->SetAlpha(0);
  if (congratsText) congratsText->SetAnchoredPosition({0, CongratsHiddenY});
  if (chestRoot) chestRoot->SetLocalScale({0, 0, 0});
  if (thisCanvas) co_await engine::DoFade(*thisCanvas, 1, 0.5f);
  if (chestRoot) engine::DoScale(*chestRoot, 1.0f, 0.5f);
  if (congratsText) engine::DoAnchorPosY(*congratsText, CongratsShownY, 0.5f).SetEase(engine::Ease::OutBack);
  for (int i = 1; i < usersLeft && _pool && userAvatarsRoot; ++i) {
    auto* icon = _pool->GetLavaChallengePlayerIcon();
    if (icon == nullptr) break;
    icon->transform().SetParent(userAvatarsRoot.Get(), false);
    // In a row, centred.
    const float x = (static_cast<float>(i - 1) - static_cast<float>(usersLeft - 2) / 2) * WinnerStep;
    icon->transform().SetLocalPosition({x, 0, 0});
    icon->transform().SetLocalScale({0, 0, 0});
    icon->Load(-1, -1, 0);
    engine::DoScale(icon->transform(), 1.0f, 0.5f).SetDelay(0.2f * static_cast<float>(i));
    _winners.emplace_back(*icon);
  }
  co_await engine::Wait(3.0f);
  LavaChallengeMgr* mgr = LavaChallengeMgr::Agent.Get();
  if (mgr && mgr->GrantReward() && economy::CoinMgr::Agent) {
    const engine::Vector3 at = transform().position();
    economy::CoinMgr::Agent->MoveCoinsOnUI(FlyingCoins, {at.x, at.y});
  }
  if (CloseBtn) CloseBtn->gameObject().SetActive(true);
}

// Closed once: raising the close event is what closes the challenge.
void LavaChallengeFinalScreen::Close() {
  for (const auto& icon : _winners)
    if (icon && _pool) _pool->ReturnLavaChallengePlayerIcon(icon.Get());
  _winners.clear();
  LavaChallengeMgr::ResetLavaChallengeLevel();
  LavaChallengeMgr::onCloseLavaChallenge.Raise();
  gameObject().SetActive(false);
}

}  // namespace progression::LavaChallenge
