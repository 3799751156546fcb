#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Base of the widgets a player presses. A widget reacts only while IsInteractable():
// its own flag is on, it is active and enabled, and no canvas group above it (up to an
// ignoreParentGroups one) is non-interactable.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsInteractable() const;
  bool TakesClicks() const override { return true; }

  // The graphic that shows the widget's state (optional).
  Ref<Graphic> targetGraphic;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;

 private:
  bool interactable_ = true;
};

}  // namespace engine
