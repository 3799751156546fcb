/*
 * Forwards clicks on its object's button to the static OnClick event, which all instances share.
 */
#include "shell/ui/InteractableButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace shell {

void InteractableButton::Awake() {
  btn = gameObject().GetComponent<engine::Button>();
  if (btn) btn->onClick.AddListener([] { OnClick.Raise(); });
}

void InteractableButton::OnDestroy() {
  // This also drops listeners that other code added to the button.
  if (btn) btn->onClick.RemoveAllListeners();
}

}  // namespace shell
