/*
 * Carries a new item from its placement to a spot of the hand. The placement keeps the item during
 * the whole drag and gives it up only after a landing. Without a drop target, Release starts a
 * flight back instead, and this object stays active until the base class has finished it.
 */
#include "progression/hand/HandCustomizationTouchTrackFromPlacement.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "progression/hand/HandCustomizationModel.h"
#include "progression/hand/HandCustomizationPlacement.h"
#include "progression/hand/HandItem.h"
#include "progression/hand/HandItemPlaceholder.h"
#include "progression/hand/HandRing.h"
#include "shell/sound/Haptic.h"

namespace progression {

HandCustomizationPlacement* HandCustomizationTouchTrackFromPlacement::PlacementAt(engine::Vector2 pos) {
  engine::RaycastHit hit;
  if (!Cast(pos, handNewItemsLayer, hit)) return nullptr;
  return hit.collider->GetComponentInParent<HandCustomizationPlacement>();
}

bool HandCustomizationTouchTrackFromPlacement::CanStartFrom(engine::Vector2 pos) {
  const HandCustomizationPlacement* placement = PlacementAt(pos);
  return placement && placement->IsContentPresent();
}

bool HandCustomizationTouchTrackFromPlacement::Init(progression::HandCustomizationModel& model,
                                                    engine::Vector2 pos) {
  _handCustomizationModel = &model;
  HandCustomizationPlacement* placement = PlacementAt(pos);
  if (!placement) {
    engine::Log::Error("Placement not found");
    return false;
  }
  _originalPlacement = placement;
  // GetContent, not ExtractContent: the item still belongs to its placement, so a drag that ends
  // nowhere has nothing to put back.
  _content = placement->GetContent();
  _contentType = placement->GetContentType();
  if (!_content) return false;
  _isMoveActive = true;
  if (auto* ring = dynamic_cast<HandRing*>(_content.Get())) model.ShowRingsPlaceholders(*ring);
  if (const auto floor = FloorPoint(pos)) _originalFloorPos = *floor;
  _originalTargetPosition = _targetPosition = placement->GetTargetPosition();
  _targetRotation = engine::Quaternion::identity();
  _curTargetPlaceholder.Reset();
  return true;
}

void HandCustomizationTouchTrackFromPlacement::TrackMove(engine::Vector2 pos) {
  // The item travels twice as far as the finger: a move of (1.5, 0, 1) on the floor shifts the
  // target by (3, 0, 2).
  if (const auto floor = FloorPoint(pos))
    _targetPosition = _originalTargetPosition + (*floor - _originalFloorPos) * 2.0f;
}

void HandCustomizationTouchTrackFromPlacement::Release() {
  engine::Ref<HandItemPlaceholder> target = _curTargetPlaceholder;
  HandCustomizationTouchTrack::Release();
  if (target && _content) {
    shell::Haptic::Light();
    target->Land(*_content, true);
    // Emptied only after Land has taken the item, and skipped if the placement is gone by then.
    if (_originalPlacement) _originalPlacement->ExtractContent();
    _content.Reset();
    gameObject().SetActive(false);
    return;
  }
  // Without a placement or an item there is nothing to fly back, so the drag ends here.
  if (!_originalPlacement || !_content) {
    gameObject().SetActive(false);
    return;
  }
  // Carry was steering to the finger's point with an upright turn; both goals are replaced by the
  // placement's own before FlyBack uses them.
  _targetPosition = _originalPlacement->GetTargetPosition();
  _targetRotation = _originalPlacement->GetTargetRotation();
  _flyingBack = true;
}

}  // namespace progression
