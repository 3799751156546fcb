#pragma once

#include "engine/scene/Component.h"

namespace progression {

// The retry button inside a challenge: a press gives a light pulse; the
// challenge's screen decides what a retry does.
class RetryChallengeButton : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace progression
