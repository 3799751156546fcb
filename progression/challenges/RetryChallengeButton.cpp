#include "progression/challenges/RetryChallengeButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/SceneServices.h"

namespace progression {

void RetryChallengeButton::Awake() {
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.AddListener([] { shell::SceneServices::LightHaptic(); });
}

}  // namespace progression
