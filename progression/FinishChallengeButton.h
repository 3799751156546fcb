#pragma once

#include "engine/scene/Component.h"

namespace progression {

// The finish button inside a challenge: ends the challenge and goes back to
// the money room.
class FinishChallengeButton : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace progression
