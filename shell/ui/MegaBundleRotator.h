#pragma once

#include "engine/scene/Component.h"

namespace shell {

// Turns a bundle picture about its own z axis.
class MegaBundleRotator : public engine::Component {
 public:
  float rotationSpeed = 0;  // degrees per second

  void Update() override;
};

}  // namespace shell
