#include "progression/hand/HandCustomizationRingClaimButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/WorldTweens.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"

namespace progression {
namespace {

engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

}  // namespace

void HandCustomizationRingClaimButton::Awake() {
  if (!handler) return;
  const engine::Ref<HandCustomizationRingClaimButton> self(this);
  handler->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
}

void HandCustomizationRingClaimButton::PreInit() {
  _isInited = false;
  engine::RectTransform& rect = Rect(*this);
  TweensOf(*this).Kill(&rect);
  rect.SetAnchoredPosition({OutX, rect.anchoredPosition().y});
  // Nothing to draw or tap beyond the edge.
  gameObject().SetActive(false);
}

void HandCustomizationRingClaimButton::Init() {
  if (_isInited) return;
  _isInited = true;
  gameObject().SetActive(true);
  engine::RectTransform& rect = Rect(*this);
  rect.SetAnchoredPosition({OutX, rect.anchoredPosition().y});
  engine::DoAnchorPosX(rect, InX, SlideSeconds).SetEase(engine::Ease::Linear);
}

void HandCustomizationRingClaimButton::OnClick() {
  shell::Haptic::Light();
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayButton();
  // Claimed onto a stand in front of the hand; the button waits outside again.
  if (HandCustomizationMgr::Agent && HandCustomizationMgr::Agent->CollectCollectibleRing(ringId)) PreInit();
}

void HandCustomizationRingClaimButton::RemapReferences(const engine::CloneMap& map) { map.Remap(handler); }

}  // namespace progression
