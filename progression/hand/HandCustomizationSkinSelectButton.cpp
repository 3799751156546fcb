/*
 * Passes a click on a skin button to its selector as a skin id, and shows badge and outline by
 * switching child objects on and off. The selector sets its own reference and calls Init after
 * taking the button from its pool, so the click listener reads both the selector and the id at
 * click time, not when it is registered.
 */
#include "progression/hand/HandCustomizationSkinSelectButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/hand/HandCustomizationSkinSelector.h"
#include "shell/sound/Haptic.h"

namespace progression {

void HandCustomizationSkinSelectButton::Awake() {
  if (!button) return;
  const engine::Ref<HandCustomizationSkinSelectButton> self(this);
  button->onClick.AddListener([self] {
    if (!self) return;
    shell::Haptic::Light();
    if (self->HandCustomizationSkinSelector) self->HandCustomizationSkinSelector->Select(self->_id);
  });
}

void HandCustomizationSkinSelectButton::Init(int id, engine::Color color, bool isNew) {
  SetNew(isNew);
  if (targetColor) targetColor->SetColor(color);
  _id = id;
}

void HandCustomizationSkinSelectButton::SetNew(bool value) {
  if (newText) newText->SetActive(value);
}

void HandCustomizationSkinSelectButton::SetSelected(bool value) {
  if (outline) outline->SetActive(value);
}

// The badge object's own active flag is the only record of this state, so a button without a badge
// object reports false even after SetNew(true).
bool HandCustomizationSkinSelectButton::IsNew() const { return newText && newText->activeSelf(); }

bool HandCustomizationSkinSelectButton::IsSelected() const { return outline && outline->activeSelf(); }

void HandCustomizationSkinSelectButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(HandCustomizationSkinSelector);
  map.Remap(newText);
  map.Remap(targetColor);
  map.Remap(outline);
  map.Remap(button);
}

}  // namespace progression
