#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace progression::LavaChallenge {

class LavaChallengeMgr;

// "Time is up": the run ran out of its 60 minutes. Its close button resets the run
// and closes the challenge.
class LavaChallengeTimeoutScreen : public engine::Component {
 public:
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::RectTransform> rectTransform;

  void Show(LavaChallengeMgr& manager);
  void Hide();
};

}  // namespace progression::LavaChallenge
