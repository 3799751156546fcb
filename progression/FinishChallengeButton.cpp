/*
 * Makes the button component on the same object give a light haptic and then end the challenge
 * through the game system when it is clicked.
 */
#include "progression/FinishChallengeButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/GameSystem.h"
#include "shell/SceneServices.h"

namespace progression {

void FinishChallengeButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.AddListener([] {
    shell::SceneServices::LightHaptic();
    if (shell::GameSystem::Agent) shell::GameSystem::Agent->FinishChallenge();
  });
}

}  // namespace progression
