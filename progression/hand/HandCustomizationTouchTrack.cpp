/*
 * Holds what both kinds of drag share: the ray casts, the carrying motion, the flight back and the
 * choice of the drop target. A subclass picks the item in Init and moves `_targetPosition` in
 * TrackMove; Update then brings the item there frame by frame. While the move is active Carry
 * runs, and after it FlyBack, if the subclass asked for that in its Release.
 */
#include "progression/hand/HandCustomizationTouchTrack.h"

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/hand/HandCustomizationModel.h"
#include "progression/hand/HandItem.h"
#include "progression/hand/HandItemPlaceholder.h"
#include "shell/sound/Haptic.h"

namespace progression {
namespace {

// Four carrying heights a second, 24 units, so an item lifted from height 0 is up in at most a
// quarter of a second.
constexpr float LiftSpeed = HandCustomizationTouchTrack::targetMoveH * 4.0f;
constexpr float CarrySpeed = 50.0f;
constexpr float FlyBackSpeed = 100.0f;
constexpr float TurnSpeed = 270.0f;

}  // namespace

bool HandCustomizationTouchTrack::Cast(engine::Vector2 pos, int mask, engine::RaycastHit& hit) {
  const engine::Camera* camera = HandCustomizationMgr::ScreenCamera();
  if (!camera) return false;
  return engine::Physics::Raycast(camera->ScreenPointToRay({pos.x, pos.y, 0}), hit, RayLength, mask);
}

HandItemPlaceholder* HandCustomizationTouchTrack::SpotAt(engine::Vector2 pos) {
  engine::RaycastHit hit;
  if (!Cast(pos, handPlaceholdersLayer, hit)) return nullptr;
  return hit.collider->GetComponentInParent<HandItemPlaceholder>();
}

// Empty when the ray misses the floor, which lets callers keep their last target instead of
// jumping to a made-up point.
std::optional<engine::Vector3> HandCustomizationTouchTrack::FloorPoint(engine::Vector2 pos) const {
  engine::RaycastHit hit;
  if (!Cast(pos, handTouchFloorLayer, hit)) return std::nullopt;
  return hit.point;
}

// Ends the carrying and clears its visuals, but leaves `_content` and `_curTargetPlaceholder` set,
// as landing or flying back is left to the subclass.
void HandCustomizationTouchTrack::Release() {
  _isMoveActive = false;
  if (_projection) _projection->SetActive(false);
  _projection.Reset();
  if (_curTargetPlaceholder) _curTargetPlaceholder->PutHighlight(false);
  if (_handCustomizationModel) _handCustomizationModel->HidePlaceholders();
}

// Call it after Init: the beam's size and offset depend on `_contentType`. The beam starts with no
// width, and Carry opens it.
void HandCustomizationTouchTrack::AddProjection(engine::GameObject* projection) {
  switch (_contentType) {
    case HandCustomizationPlacementContentType::Ring:
      _projectionTargetSize = {0.55f, 6, 1};
      _projectionOffset = {0, -2.5f, 0};
      break;
    case HandCustomizationPlacementContentType::Watch:
      _projectionTargetSize = {2, 6, 1};
      _projectionOffset = {-0.1f, -3.5f, 0};
      break;
    default:
      engine::Log::Error(std::string("unknown item type ") + ToString(_contentType));
      break;
  }
  _projection = projection;
  if (!_projection) return;
  _projection->transform().SetLocalScale({0, _projectionTargetSize.y, _projectionTargetSize.z});
  _projection->SetActive(true);
  UpdateProjection();
}

void HandCustomizationTouchTrack::UpdateProjection() {
  if (_projection && _content)
    _projection->transform().SetPosition(_content->transform().position() + _projectionOffset);
}

void HandCustomizationTouchTrack::UpdateLandTarget() {
  engine::RaycastHit hit;
  HandItemPlaceholder* candidate = nullptr;
  // The ray drops from 10 above the target position, not from the item, so the spot is chosen by
  // where the item is heading even while it lags behind.
  if (engine::Physics::Raycast(_targetPosition + engine::Vector3{0, 10, 0}, engine::Vector3::down(), hit,
                               RayLength, handPlaceholdersLayer)) {
    HandItemPlaceholder* spot = hit.collider->GetComponentInParent<HandItemPlaceholder>();
    if (spot && spot->CanUse()) candidate = spot;
  }
  // Leaving here when nothing changed keeps the pulse and the highlights to the moments when a
  // spot is entered, left or swapped for another.
  if (candidate == _curTargetPlaceholder.Get()) return;
  shell::Haptic::Light();
  if (_curTargetPlaceholder) _curTargetPlaceholder->PutHighlight(false);
  if (candidate) candidate->PutHighlight(true);
  _curTargetPlaceholder = candidate;
}

void HandCustomizationTouchTrack::Carry(float dt) {
  engine::Transform& item = _content->transform();
  engine::Vector3 p = item.position();
  // The first step only lifts, the second heads for the target at carrying height. Both work on a
  // copy, so the item is placed once per frame.
  p = engine::Vector3::MoveTowards(p, {p.x, targetMoveH, p.z}, LiftSpeed * dt);
  p = engine::Vector3::MoveTowards(p, {_targetPosition.x, targetMoveH, _targetPosition.z}, CarrySpeed * dt);
  item.SetPosition(p);
  item.SetLocalRotation(
      engine::Quaternion::RotateTowards(item.localRotation(), _targetRotation, TurnSpeed * dt));
  if (_projection) {
    engine::Transform& beam = _projection->transform();
    // Height and depth already match the target, so only the width grows. At four widths a second
    // it is open after 0.25 s, whatever the item.
    beam.SetLocalScale(engine::Vector3::MoveTowards(beam.localScale(), _projectionTargetSize,
                                                    _projectionTargetSize.x * 4.0f * dt));
  }
  // Runs after the item has moved, or the beam would trail it by a frame.
  UpdateProjection();
  UpdateLandTarget();
}

void HandCustomizationTouchTrack::FlyBack(float dt) {
  engine::Transform& item = _content->transform();
  item.SetPosition(engine::Vector3::MoveTowards(item.position(), _targetPosition, FlyBackSpeed * dt));
  item.SetLocalRotation(
      engine::Quaternion::RotateTowards(item.localRotation(), _targetRotation, TurnSpeed * dt));
  // Both the place and the turn must be reached, as either can finish last: a half turn takes
  // about 0.67 s at 270 degrees a second.
  if (engine::Vector3::Distance(item.position(), _targetPosition) < 0.001f &&
      engine::Quaternion::Angle(item.localRotation(), _targetRotation) < 0.001f) {
    _flyingBack = false;
    gameObject().SetActive(false);
  }
}

void HandCustomizationTouchTrack::Update() {
  if (!_content) return;
  const float dt = engine::Time::deltaTime();
  if (_isMoveActive)
    Carry(dt);
  else if (_flyingBack)
    FlyBack(dt);
}

}  // namespace progression
