#pragma once

#include "match/results/ScreenButton.h"

namespace match {

// Opens the running match's retry popup.
class OpenRetryPopup : public ScreenButton {
 public:
  void HandleClick() override;
};

}  // namespace match
