#pragma once

#include "progression/FinishChallengeButton.h"

namespace progression {

// The exit button inside a challenge: it does what the finish button does
// (ends the challenge and goes back to the money room).
class ExitChallengeButton : public FinishChallengeButton {};

}  // namespace progression
