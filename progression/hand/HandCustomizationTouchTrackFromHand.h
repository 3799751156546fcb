#pragma once

#include "engine/scene/Ref.h"
#include "progression/hand/HandCustomizationTouchTrack.h"

namespace progression {

class RingPlaceholder;

// A drag that lifts a ring off a spot of the hand. Released, the ring lands on the
// drop target, or back on its own spot; either pays nothing. The spot it left is
// saved empty only once the ring lands on another spot.
class HandCustomizationTouchTrackFromHand : public HandCustomizationTouchTrack {
 public:
  engine::Ref<HandItemPlaceholder> _originalPlaceholder;
  engine::Vector3 _originalFloorPos;
  engine::Vector3 _originalTargetPosition;

  // Whether `pos` is over a spot a ring can be lifted from.
  static bool CanStartFrom(engine::Vector2 pos);
  bool Init(progression::HandCustomizationModel& model, engine::Vector2 pos) override;
  void TrackMove(engine::Vector2 pos) override;
  void Release() override;
};

}  // namespace progression
