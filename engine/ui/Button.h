#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Calls its click listeners when clicked while interactable.
class Button final : public Selectable {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEvent&) override;
};

}  // namespace engine
