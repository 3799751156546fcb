#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace progression {

class HandCustomizationPlacement;

// A stand's ring upgrade button. Nothing shows it yet, and a click does nothing:
// the upgrade itself is the stand's UpgradeRingToSilver.
class RingUpgradeToSilverButton : public engine::Component {
 public:
  engine::Ref<progression::HandCustomizationPlacement> HandCustomizationPlacement;

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression
