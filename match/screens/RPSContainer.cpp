/*
 * Slides the sign panel in and out, with _isAppeared linking the two: Appear clears it and sets it
 * on arrival, and the leaving routine waits for it.
 */
#include "match/screens/RPSContainer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace match {

void RPSContainer::Appear() {
  _isAppeared = false;
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (!rect) {
    // With nothing to slide the panel counts as arrived; otherwise DisappearRoutine would wait
    // forever.
    _isAppeared = true;
    return;
  }
  // Stops a slide still under way, such as a departure that would pull against this one.
  world().System<engine::TweenManager>().Kill(rect);
  const engine::Ref<RPSContainer> self(this);
  engine::DoAnchorPosY(*rect, ShownY, SlideSeconds).OnComplete([self] {
    if (self) self->_isAppeared = true;
  });
}

void RPSContainer::Disappear() {
  if (gameObject().activeInHierarchy()) StartRoutine(DisappearRoutine());
}

engine::Routine RPSContainer::DisappearRoutine() {
  // The player can pick while the panel is still sliding in.
  co_await engine::WaitUntil([this] { return _isAppeared; });
  co_await engine::Wait(PauseBeforeLeaving);
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (!rect) {
    gameObject().SetActive(false);
    co_return;
  }
  const engine::Ref<RPSContainer> self(this);
  engine::DoAnchorPosY(*rect, HiddenY, SlideSeconds).OnComplete([self] {
    if (self) self->gameObject().SetActive(false);
  });
}

}  // namespace match
