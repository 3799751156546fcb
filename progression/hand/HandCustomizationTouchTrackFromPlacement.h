#pragma once

#include "engine/scene/Ref.h"
#include "progression/hand/HandCustomizationTouchTrack.h"

namespace progression {

class HandCustomizationPlacement;

// A drag that takes a won ring off its stand. Released over an offered spot it
// lands there and pays its coins; anywhere else it flies back to its stand, where
// it can be taken again only once it rests there.
class HandCustomizationTouchTrackFromPlacement : public HandCustomizationTouchTrack {
 public:
  engine::Ref<HandCustomizationPlacement> _originalPlacement;
  engine::Vector3 _originalFloorPos;
  engine::Vector3 _originalTargetPosition;

  static HandCustomizationPlacement* PlacementAt(engine::Vector2 pos);
  // Whether `pos` is over a stand whose item rests on it.
  static bool CanStartFrom(engine::Vector2 pos);
  bool Init(progression::HandCustomizationModel& model, engine::Vector2 pos) override;
  void TrackMove(engine::Vector2 pos) override;
  void Release() override;
};

}  // namespace progression
