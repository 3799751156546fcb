#pragma once

#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "progression/hand/HandCustomizationPlacementContentType.h"

namespace progression {

class HandItem;
class HandRing;

// A stand in front of the hand holding one newly won item at rest. The item counts
// as present only while it rests exactly on the stand: one being dragged or flying
// back cannot be grabbed.
class HandCustomizationPlacement : public engine::Component {
 public:
  // How far above the stand the item rests.
  static constexpr float ContentHeight = 0.29f;

  engine::Ref<HandItem> _content;
  engine::Vector3 _contentPosition;
  engine::Vector3 _contentRotationAngles;
  HandCustomizationPlacementContentType _contentType = HandCustomizationPlacementContentType::None;
  // The ring upgrade's button; nothing shows it yet.
  engine::Ref<engine::GameObject> RingUpgradeToSilverButton;
  // The collectible ring claimed onto this stand, -1 for a won ring: its pieces are
  // spent only once it has landed on a spot (a claim left on the stand keeps them).
  int collectibleRingId = -1;
  std::function<void(int ringId)> onCollectibleRingLanded;

  // Empty, no claimed ring, upgrade button hidden.
  void Init();
  // Puts the ring on the stand, tilted toward the camera, and remembers its rest.
  void AddRing(HandRing& handRing);
  bool IsContentPresent() const;
  HandItem* GetContent() const { return _content.Get(); }
  HandCustomizationPlacementContentType GetContentType() const { return _contentType; }
  engine::Vector3 GetTargetPosition() const { return _contentPosition; }
  engine::Quaternion GetTargetRotation() const;
  // Hands the item out once it has landed on a spot; the stand is empty afterwards.
  HandItem* ExtractContent();
  // The ring at rest on the stand one metal up (never past the last metal); nothing
  // is saved until it lands. Returns whether it rose.
  bool UpgradeRingToSilver();

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression
