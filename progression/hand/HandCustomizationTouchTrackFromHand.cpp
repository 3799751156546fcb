/*
 * Carries a ring from one spot of the hand to another. Init takes the ring out of its spot at
 * once, so from then on the drag holds it, and Release must land it somewhere: on the current
 * target or back where it came from. TrackMove shifts the target by the finger's travel over the
 * floor since Init.
 */
#include "progression/hand/HandCustomizationTouchTrackFromHand.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/RingPlaceholder.h"
#include "progression/hand/HandCustomizationModel.h"
#include "progression/hand/HandItem.h"
#include "progression/hand/HandRing.h"
#include "shell/sound/Haptic.h"

namespace progression {

bool HandCustomizationTouchTrackFromHand::CanStartFrom(engine::Vector2 pos) {
  const HandItemPlaceholder* spot = SpotAt(pos);
  return spot && spot->CanLiftFrom();
}

bool HandCustomizationTouchTrackFromHand::Init(progression::HandCustomizationModel& model,
                                               engine::Vector2 pos) {
  _handCustomizationModel = &model;
  HandItemPlaceholder* spot = SpotAt(pos);
  if (!spot) {
    engine::Log::Error("Placeholder not found");
    return false;
  }
  _originalPlaceholder = spot;
  // Read before ExtractContent, while the spot still holds the item whose kind is asked for.
  _contentType = spot->GetContentType();
  _content = spot->ExtractContent();
  if (!_content) return false;
  _content->Init();
  _isMoveActive = true;
  if (auto* ring = dynamic_cast<HandRing*>(_content.Get())) {
    if (HandCustomizationMgr::Agent) HandCustomizationMgr::Agent->ReturnRing(*ring);
    model.ShowRingsPlaceholders(*ring);
  }
  // The starting floor point is kept so that TrackMove can work with differences; the item does
  // not jump to the finger when it is picked up off-centre.
  if (const auto floor = FloorPoint(pos)) _originalFloorPos = *floor;
  _originalTargetPosition = _targetPosition = spot->GetTargetPosition();
  _targetRotation = engine::Quaternion::identity();
  _curTargetPlaceholder.Reset();
  return true;
}

void HandCustomizationTouchTrackFromHand::TrackMove(engine::Vector2 pos) {
  // The target is also held one unit further along z. A finger that moved by (2, 0, 1) shifts it
  // by (2, 0, 2).
  if (const auto floor = FloorPoint(pos))
    _targetPosition = _originalTargetPosition + (*floor - _originalFloorPos) + engine::Vector3{0, 0, 1};
}

void HandCustomizationTouchTrackFromHand::Release() {
  // With no target the origin is the destination, so the ring is never left without a spot to land
  // on while the origin exists.
  HandItemPlaceholder* destination =
      _curTargetPlaceholder ? _curTargetPlaceholder.Get() : _originalPlaceholder.Get();
  HandCustomizationTouchTrack::Release();
  shell::Haptic::Light();
  if (destination && _content) destination->Land(*_content, false);
  // The ring is saved at its new spot: only now does the spot it left forget it.
  if (destination != _originalPlaceholder.Get())
    if (auto* origin = dynamic_cast<RingPlaceholder*>(_originalPlaceholder.Get())) origin->ForgetSavedRing();
  _content.Reset();
  gameObject().SetActive(false);
}

}  // namespace progression
