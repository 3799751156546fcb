#pragma once

#include <string>

#include "match/results/RetryBaseButton.h"

namespace match {

// The retry-selection offer that RetrySelectionMgr shows.
class RetrySlapButton : public RetryBaseButton {
 public:
  float YPosCenter() const override { return -200; }
  float HideTime() const override { return 3; }
  std::string RvTag() const override { return "RETRY_SELECTION_RV"; }
};

}  // namespace match
