#pragma once

#include "match/results/ScreenButton.h"

namespace match {

// Closes the running match's retry popup.
class CloseRetryPopup : public ScreenButton {
 public:
  void HandleClick() override;
};

}  // namespace match
