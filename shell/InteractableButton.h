#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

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
