#include "progression/hand/RingUpgradeToSilverButton.h"

#include "engine/scene/CloneMap.h"
#include "progression/hand/HandCustomizationPlacement.h"

namespace progression {

void RingUpgradeToSilverButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(HandCustomizationPlacement);
}

}  // namespace progression
