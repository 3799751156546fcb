/*
 * Ties a click listener to the component's lifetime and answers clicks with haptics and sound. The
 * base OnClick leaves the stored callback alone; it runs only through InvokeMethod.
 */
#include "match/results/BaseButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"

namespace match {

void BaseButton::Awake() {
  if (!button) button = gameObject().GetComponent<engine::Button>();
  // The listener captures this, so it is registered under this as owner and OnDestroy can remove
  // it.
  if (button) button->onClick.AddListener([this] { OnClick(); }, this);
}

void BaseButton::OnDestroy() {
  if (button) button->onClick.RemoveListeners(this);
}

void BaseButton::OnClick() {
  shell::Haptic::Light();
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayButton();
}

void BaseButton::SetInteractable(bool state) {
  if (button) button->SetInteractable(state);
}

void BaseButton::InvokeMethod() {
  if (callback) callback();
}

void BaseButton::RemapReferences(const engine::CloneMap& map) { map.Remap(button); }

}  // namespace match
