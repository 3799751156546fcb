/*
 * Gives a store item's buy button its feedback, a light pulse and a click sound; the listener
 * captures nothing, so it does not depend on the element.
 */
#include "progression/hand/HandCustomizationStoreElement.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"

namespace progression {

void HandCustomizationStoreElement::Awake() {
  if (!buyButton) return;
  buyButton->onClick.AddListener([] {
    shell::Haptic::Light();
    if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayButton();
  });
}

void HandCustomizationStoreElement::RemapReferences(const engine::CloneMap& map) { map.Remap(buyButton); }

}  // namespace progression
