#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace progression::LavaChallenge {

class LavaChallengeFinalScreen;
class LavaChallengeMainScreen;
class LavaChallengeStartScreen;

// The holder of the run's three screens.
class LavaChallengeUI : public engine::Component {
 public:
  engine::Ref<LavaChallengeStartScreen> StartScreen;
  engine::Ref<LavaChallengeMainScreen> MainScreen;
  engine::Ref<LavaChallengeFinalScreen> FinalScreen;

  // The start, main and final screens, in that order.
  void Init();
};

}  // namespace progression::LavaChallenge
