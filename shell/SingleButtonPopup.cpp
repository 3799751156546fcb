#include "shell/SingleButtonPopup.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "shell/SceneServices.h"

namespace shell {

void SingleButtonPopup::Start() {
  if (!closeButton) return;
  const engine::Ref<SingleButtonPopup> self(this);
  closeButton->onClick.AddListener([self] {
    SceneServices::LightHaptic();
    SceneServices::PlayButtonSound();
    if (self) self->gameObject().SetActive(false);
  });
}

}  // namespace shell
