#pragma once

#include "match/results/ScreenButton.h"

namespace match {

// The close button of the in-match settings; the settings panel closes itself.
class CloseSettingsButton : public ScreenButton {
 public:
  void HandleClick() override {}
};

}  // namespace match
