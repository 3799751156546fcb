#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace shell {

// A popup closed by its one button.
class SingleButtonPopup : public engine::Component {
 public:
  engine::Ref<engine::Button> closeButton;

  void Start() override;
};

}  // namespace shell
