/*
 * Makes the close button give a haptic tap, play a sound and deactivate the popup's object.
 */
#include "shell/ui/SingleButtonPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/SceneServices.h"

namespace shell {

void SingleButtonPopup::Start() {
  if (!closeButton) return;
  // The listener captures a Ref instead of this, so it can test it before hiding the popup.
  const engine::Ref<SingleButtonPopup> self(this);
  closeButton->onClick.AddListener([self] {
    SceneServices::LightHaptic();
    SceneServices::PlayButtonSound();
    if (self) self->gameObject().SetActive(false);
  });
}

}  // namespace shell
