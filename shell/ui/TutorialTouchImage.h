#pragma once

#include "engine/scene/Component.h"

namespace shell {

// A tutorial finger that pulses once a second.
class TutorialTouchImage : public engine::Component {
 public:
  void Start() override { Pulse(); }
  void Update() override { Pulse(); }

 private:
  void Pulse();
};

}  // namespace shell
