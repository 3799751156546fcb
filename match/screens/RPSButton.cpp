/*
 * Passes a tap on a sign button to the game manager as the button's moveId, with a light haptic
 * and a sound.
 */
#include "match/screens/RPSButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "match/screens/RPSGameMgr.h"
#include "shell/SceneServices.h"

namespace match {

void RPSButton::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  // Clears this button's own earlier listener, so that running Start again does not make one tap
  // count twice.
  button->onClick.RemoveListeners(this);
  const engine::Ref<RPSButton> self(this);
  button->onClick.AddListener(
      [self] {
        if (self) self->OnClick();
      },
      this);
}

void RPSButton::OnClick() {
  shell::SceneServices::LightHaptic();
  shell::SceneServices::PlayButtonSound();
  if (RPSGameMgr) RPSGameMgr->HandleMove(moveId);
}

void RPSButton::RemapReferences(const engine::CloneMap& map) { map.Remap(RPSGameMgr); }

}  // namespace match
