/*
 * Opens the privacy screen when the button on the same object is pressed; the listener is
 * registered with this component as its owner, so OnDestroy can remove it by that owner.
 */
#include "shell/sound/PrivacyButton.h"

#include "shell/sdk/QuenlooTavelle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace shell {

void PrivacyButton::OnPrivacyButtonClick() { QuenlooTavelle::ShowGDPRSettings(); }

void PrivacyButton::Start() {
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.AddListener([this] { OnPrivacyButtonClick(); }, this);
}

void PrivacyButton::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.RemoveListeners(this);
}

}  // namespace shell
