/*
 * Relays clicks from the engine button on its own object to the shared event; without a button it
 * does nothing.
 */
#include "shell/InteractableButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"

namespace shell {

void InteractableButton::Awake() {
  btn = gameObject().GetComponent<engine::Button>();
  if (btn) btn->onClick.AddListener([] { OnClick.Raise(); });
}

void InteractableButton::OnDestroy() {
  if (btn) btn->onClick.RemoveAllListeners();
}

}  // namespace shell
