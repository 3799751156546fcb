#pragma once

#include "engine/Component.h"

namespace shell {

// The privacy button of the settings screen.
class PrivacyButton : public engine::Component {
public:
    void OnPrivacyButtonClick();
};

}  // namespace shell
