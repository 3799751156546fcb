#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace shell {

// A button that raises one global click event.
class InteractableButton : public engine::Component {
 public:
  static inline engine::Event<> OnClick;
  engine::Ref<engine::Button> btn;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace shell
