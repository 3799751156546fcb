/*
 * Plays the opening of a run and hands over to the main menu. Init subscribes to the static start
 * event, whose handler calls Show; Show resets the pieces and starts the Intro routine, which has
 * PlaceIcons fill the pyramid and uses its row count to time the counter. Continue, reached by the
 * button, returns the icons to the shared pool and raises the event for the next screen. Init must
 * run first, as it supplies both the pool and the subscription.
 */
#include "progression/lava/LavaChallengeStartScreen.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/lava/LavaChallengePlayerIcon.h"
#include "progression/lava/LavaChallengePool.h"
#include "shell/SceneServices.h"
#include "shell/utilities/TreeLayout.h"

namespace progression::LavaChallenge {
namespace {

// Has to give the same form as the counter's formatter in Intro, or the text would jump when
// counting begins. The 100 is fixed and does not follow poolCount.
std::string Count(float value) { return std::to_string(static_cast<int>(std::nearbyint(value))) + "/100"; }

}  // namespace

// The pool is looked up at each call, but the subscription is made once: a nonzero token means it
// exists, and a second one would run Show twice per start.
void LavaChallengeStartScreen::Init() {
  if (LavaChallengeMgr::Agent) _pool = LavaChallengeMgr::Agent->ChallengePool;
  if (_started != 0) return;
  const engine::Ref<LavaChallengeStartScreen> self(this);
  _started = LavaChallengeMgr::onLavaChallengeStarted.Subscribe([self] {
    if (self) self->Show();
  });
}

// The event is static and outlives the screen, so the subscription has to be dropped here.
void LavaChallengeStartScreen::OnDestroy() {
  LavaChallengeMgr::onLavaChallengeStarted.Unsubscribe(_started);
  if (tapToContinueBtn) tapToContinueBtn->onClick.RemoveAllListeners();
}

// Puts each piece back to its starting state, so a second run opens like the first. Old listeners
// are cleared before adding one, so a tap continues once.
void LavaChallengeStartScreen::Show() {
  gameObject().SetActive(true);
  if (tapToContinueBtn) {
    tapToContinueBtn->gameObject().SetActive(false);
    const engine::Ref<LavaChallengeStartScreen> self(this);
    tapToContinueBtn->onClick.RemoveAllListeners();
    tapToContinueBtn->onClick.AddListener([self] {
      if (self) self->Continue();
    });
  }
  if (titleText) titleText->SetAnchoredPosition({0, TitleHiddenY});
  if (mainIcon) mainIcon->SetLocalScale({0, 0, 0});
  if (findPlayersRoot) findPlayersRoot->SetLocalScale({0, 0, 0});
  if (findPlayersText) findPlayersText->SetText(Count(0));
  if (endCountPlayerEffect) endCountPlayerEffect->SetActive(false);
  // A repeated Show would otherwise leave two intros running, each placing its own icons.
  StopAllRoutines();
  StartRoutine(Intro());
}

engine::Routine LavaChallengeStartScreen::Intro() {
  shell::SceneServices::LightHaptic();
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    co_await engine::DoFade(*canvasGroup, 1, 0.5f);
  }
  // Icon and title are not awaited and run beside the box, whose 0.3 s delay plus 0.5 s outlasts
  // them.
  if (mainIcon) engine::DoScale(*mainIcon, 1.0f, 0.5f);
  if (titleText) engine::DoAnchorPosY(*titleText, TitleShownY, 0.5f);
  if (findPlayersRoot) co_await engine::DoScale(*findPlayersRoot, 1.0f, 0.5f).SetDelay(0.3f);
  const int rows = PlaceIcons();
  if (findPlayersText) {
    // With 5 rows and a delay of 0.2 the count takes 1 s. The last row starts at 0.8 s and is
    // full-sized at 1.1 s, within the pause that follows.
    co_await engine::DoCounter(*findPlayersText, 0, 100, delayTime * static_cast<float>(rows),
                               [](std::int64_t value) { return std::to_string(value) + "/100"; });
  }
  if (endCountPlayerEffect) endCountPlayerEffect->SetActive(true);
  co_await engine::Wait(1.0f);
  if (tapToContinueBtn) tapToContinueBtn->gameObject().SetActive(true);
}

// The pyramid's icons, row by row; the number of rows.
int LavaChallengeStartScreen::PlaceIcons() {
  if (!_pool || !playerIconsRoot) return 0;
  const auto positions = shell::TreeLayout::GetTreePositions(poolCount, xStep, yStep, 3, 0.4f);
  // Rows by y / yStep to the nearest whole number, in order of first appearance.
  std::map<long, int> rowOf;
  std::vector<int> rowIndex;
  for (const auto& p : positions) {
    // Rounding groups slightly uneven heights: with yStep 1, both 1.8 and 2.2 give key 2. yStep
    // must not be zero.
    const long key = std::lrint(p.y / yStep);
    const auto [at, added] = rowOf.try_emplace(key, static_cast<int>(rowOf.size()));
    rowIndex.push_back(at->second);
  }
  for (std::size_t k = 0; k < positions.size(); ++k) {
    auto* icon = _pool->GetLavaChallengePlayerIcon();
    if (icon == nullptr) break;
    engine::Transform& t = icon->transform();
    t.SetParent(playerIconsRoot.Get(), false);
    // Each icon goes behind those before it, which leaves the player's, placed first, in front.
    t.SetAsFirstSibling();
    t.SetLocalPosition({IconStep * positions[k].x, IconStep * positions[k].y, 0});
    t.SetLocalScale({0, 0, 0});
    const float delay = delayTime * static_cast<float>(rowIndex[k]);
    if (k == 0) {
      icon->Load(AvatarSelectMgr::GetSelectedAvatar(), AvatarSelectMgr::GetSelectedFrame(), 0);
      engine::DoScale(t, 1.3f, 0.3f);
    } else {
      icon->Load(-1, -1, 0);
      engine::DoScale(t, 1.0f, 0.3f).SetDelay(delay);
    }
    // Relative and played there and back, the hop ends where it began, after 0.4 s.
    engine::DoLocalMoveY(t, static_cast<float>(engine::Random::Range(50, 100)), 0.2f)
        .SetRelative()
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetDelay(delay);
  }
  return static_cast<int>(rowOf.size());
}

// Listeners go first, so a second tap cannot raise the event again.
void LavaChallengeStartScreen::Continue() {
  if (_pool) _pool->ReturnLavaChallengePlayerIcons();
  if (tapToContinueBtn) tapToContinueBtn->onClick.RemoveAllListeners();
  gameObject().SetActive(false);
  if (endCountPlayerEffect) endCountPlayerEffect->SetActive(false);
  LavaChallengeMgr::onShowLavaMainMenu.Raise();
}

}  // namespace progression::LavaChallenge
