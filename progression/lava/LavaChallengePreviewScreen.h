#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace progression::LavaChallenge {

class LavaChallengeMgr;

// What the challenge is about, with its start and close buttons; shown over the
// money room while no run is active.
class LavaChallengePreviewScreen : public engine::Component {
 public:
  engine::Ref<engine::Button> StartBtn;
  engine::Ref<engine::Button> CloseBtn;

  // Start hides the preview and starts a run; close switches the challenge off.
  void Init(LavaChallengeMgr& manager);
  void Show();
  void Hide();
};

}  // namespace progression::LavaChallenge
