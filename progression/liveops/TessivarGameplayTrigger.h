#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

namespace progression::Tessivar {

// A debug aid: keys that raise the hub's win, loss and show-the-race events.
class TessivarGameplayTrigger : public engine::Component {
 public:
  engine::KeyCode _keycodeWin = engine::KeyCode::W;
  engine::KeyCode _keycodeLose = engine::KeyCode::L;
  engine::KeyCode _keycodeDisplayRace = engine::KeyCode::R;

  void Update() override;
};

}  // namespace progression::Tessivar
