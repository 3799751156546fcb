#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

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
