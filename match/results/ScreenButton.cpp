/*
 * Ties HandleClick to the button on the same object; `this` is the key under which Awake adds the
 * listener and OnDestroy removes it.
 */
#include "match/results/ScreenButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace match {

void ScreenButton::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener([this] { HandleClick(); }, this);
}

void ScreenButton::OnDestroy() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.RemoveListeners(this);
}

}  // namespace match
