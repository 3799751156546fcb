/*
 * Shows the hint finger as a small state machine driven by `_tl`: above zero it waits hidden, at
 * zero or below it shows. Update finds the two ends once as the wait runs out, then has Pose draw
 * the finger for the phase `_tipT`.
 */
#include "progression/hand/HandCustomizationTouchTip.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "progression/HandCustomizationMgr.h"

namespace progression {

void HandCustomizationTouchTip::Init() {
  if (touchImage) touchImage->gameObject().SetActive(false);
  _tl = WaitSeconds;
}

// Turns a viewport point (0 to 1) into an offset from the rectangle's centre: on a 1000 by 2000
// rectangle, (0.75, 0.5) becomes (250, 0).
engine::Vector2 HandCustomizationTouchTip::ToLocal(engine::Vector2 viewport) const {
  const engine::Vector2 size = static_cast<const engine::RectTransform&>(transform()).rect().size();
  return {viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};
}

void HandCustomizationTouchTip::Update() {
  if (!HandCustomizationMgr) return;
  const float dt = engine::Time::deltaTime();
  if (_tl > 0) {
    if (touchImage) touchImage->gameObject().SetActive(false);
    _tl -= dt;
    if (_tl > 0) return;
    if (HandCustomizationMgr->CanShowTip()) {
      engine::Vector2 p1;
      engine::Vector2 p2;
      HandCustomizationMgr->FindTipPair(p1, p2);
      _p1 = ToLocal(p1);
      _p2 = ToLocal(p2);
      _tipT = 0;
    } else {
      _tl = WaitSeconds;
    }
    return;
  }
  if (!HandCustomizationMgr->CanShowTip()) {
    _tl = WaitSeconds;
    return;
  }
  Pose();
  _tipT += dt / CycleSeconds;
  if (_tipT > 1) _tipT = 0;
}

void HandCustomizationTouchTip::Pose() {
  if (!touchImage) return;
  touchImage->gameObject().SetActive(true);
  const float p = _tipT;
  engine::Vector2 at = _p1;
  float scale = 1;
  // The cycle has three parts: 15% shrinking from 1.2 to 1 at the start, 70% travelling, 15%
  // growing back to 1.2 at the end. At p = 0.5 the finger is halfway.
  if (p < 0.15f) {
    scale = 1.2f - 0.2f * p / 0.15f;
  } else if (p < 0.85f) {
    const float f = (p - 0.15f) / 0.7f;
    at = _p1 + (_p2 - _p1) * f;
  } else {
    at = _p2;
    scale = 1 + 0.2f * (p - 0.85f) / 0.15f;
  }
  touchImage->SetLocalPosition({at.x, at.y, 0});
  touchImage->SetLocalScale({scale, scale, scale});
}

void HandCustomizationTouchTip::RemapReferences(const engine::CloneMap& map) {
  map.Remap(touchImage);
  map.Remap(HandCustomizationMgr);
}

}  // namespace progression
