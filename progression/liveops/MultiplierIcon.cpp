#include "progression/liveops/MultiplierIcon.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace progression::Tessivar {

void MultiplierIcon::SetActive(bool active) {
  if (active && !isActive && isActiveAndEnabled())
    engine::DoPunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.5f, 1, 0.5f);
  isActive = active;
  if (icon) icon->SetSprite(active ? enabledSprite : disabledSprite);
  if (tickObject) tickObject->SetActive(active);
}

void MultiplierIcon::RemapReferences(const engine::CloneMap& map) {
  map.Remap(icon);
  map.Remap(tickObject);
}

}  // namespace progression::Tessivar
