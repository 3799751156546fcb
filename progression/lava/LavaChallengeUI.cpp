/*
 * Passes Init on to whichever of the run's screens are set, so that they can prepare before the
 * run starts.
 */
#include "progression/lava/LavaChallengeUI.h"

#include "progression/lava/LavaChallengeFinalScreen.h"
#include "progression/lava/LavaChallengeMainScreen.h"
#include "progression/lava/LavaChallengeStartScreen.h"

namespace progression::LavaChallenge {

void LavaChallengeUI::Init() {
  if (StartScreen) StartScreen->Init();
  if (MainScreen) MainScreen->Init();
  if (FinalScreen) FinalScreen->Init();
}

}  // namespace progression::LavaChallenge
