#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "progression/hand/HandCustomizationPlacementContentType.h"

namespace engine {
struct RaycastHit;
}

namespace progression {

class HandCustomizationModel;
class HandItem;
class HandItemPlaceholder;

// One drag of the hand screen. While the finger holds the item it rises to the
// carrying height, flies toward the point under the finger and turns upright, a
// shadow beam opening under it; the spot under that point, when offered, is the
// drop target. Release lets go; what happens then is the kind's own.
class HandCustomizationTouchTrack : public engine::Component {
 public:
  static constexpr int handPlaceholdersLayer = 1024;
  static constexpr int handNewItemsLayer = 2048;
  static constexpr int handTouchFloorLayer = 4096;
  static constexpr float targetMoveH = 6.0f;
  static constexpr float RayLength = 1000.0f;

  bool _isMoveActive = false;
  engine::Ref<HandItem> _content;
  HandCustomizationPlacementContentType _contentType = HandCustomizationPlacementContentType::None;
  engine::Vector3 _targetPosition;
  engine::Quaternion _targetRotation;
  engine::Ref<progression::HandCustomizationModel> _handCustomizationModel;
  engine::Ref<engine::GameObject> _projection;
  engine::Vector3 _projectionTargetSize;
  engine::Vector3 _projectionOffset;
  engine::Ref<HandItemPlaceholder> _curTargetPlaceholder;

  // False when nothing to drag lies under `pos`: no drag starts.
  virtual bool Init(progression::HandCustomizationModel& model, engine::Vector2 pos) = 0;
  virtual void TrackMove(engine::Vector2 pos) = 0;
  virtual void Release();
  void AddProjection(engine::GameObject* projection);
  void UpdateProjection();
  void UpdateLandTarget();
  bool IsFlyingBack() const { return _flyingBack; }

  void Update() override;

  // A ray from the screen's camera through `pos`.
  static bool Cast(engine::Vector2 pos, int mask, engine::RaycastHit& hit);
  static HandItemPlaceholder* SpotAt(engine::Vector2 pos);

 protected:
  void Carry(float dt);
  void FlyBack(float dt);
  std::optional<engine::Vector3> FloorPoint(engine::Vector2 pos) const;

  bool _flyingBack = false;
};

}  // namespace progression
