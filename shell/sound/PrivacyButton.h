#pragma once

#include "engine/scene/Component.h"

namespace shell {

// The privacy button of the settings screen: a press opens the publisher's
// privacy screen.
class PrivacyButton : public engine::Component {
 public:
  void OnPrivacyButtonClick();

  // Binds the button on the same object.
  void Start() override;
  void OnDestroy() override;
};

}  // namespace shell
