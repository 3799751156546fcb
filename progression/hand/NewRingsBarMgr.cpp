#include "progression/hand/NewRingsBarMgr.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/WorldTweens.h"
#include "progression/hand/NewRingGameContainer.h"

namespace progression {
namespace {

engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

}  // namespace

void NewRingsBarMgr::Init() {
  if (!ringContainers.empty() && ringContainers.front())
    _initialX = Rect(*ringContainers.front()).anchoredPosition().x;
}

bool NewRingsBarMgr::Inc(int ringId) {
  NewRingGameContainer* match = nullptr;
  for (const auto& container : ringContainers) {
    if (!container) continue;
    const bool shown = container->ringId == ringId;
    container->gameObject().SetActive(shown);
    if (shown) match = container.Get();
  }
  if (!match) return false;
  if (HandCustomizationMgr::Agent) HandCustomizationMgr::Agent->IncCollectibleRingCollectedCnt(ringId);
  match->Init();
  engine::RectTransform& rect = Rect(*match);
  engine::TweenManager& tweens = TweensOf(*this);
  tweens.Kill(&rect);
  const float y = rect.anchoredPosition().y;
  rect.SetAnchoredPosition({_initialX, y});
  const float initialX = _initialX;
  const engine::Ref<NewRingGameContainer> counter(match);
  engine::DoAnchorPosX(rect, initialX - SlideDistance, SlideSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([counter, initialX] {
        if (!counter) return;
        engine::DoAnchorPosX(Rect(*counter), initialX, SlideSeconds)
            .SetDelay(HoldSeconds)
            .SetEase(engine::Ease::Linear);
      });
  return true;
}

void NewRingsBarMgr::RemapReferences(const engine::CloneMap& map) {
  for (auto& container : ringContainers) map.Remap(container);
}

}  // namespace progression
