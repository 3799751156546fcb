#pragma once

#include "engine/scene/Component.h"
#include "shell/ui/UiAnimationTimings.h"

namespace shell {

// A shine that sweeps across an element for runTime every interval seconds.
class ShineAnimation : public engine::Component {
 public:
  float fromX = 0;
  float toX = 0;
  float interval = 2;
  float runTime = 0.2f;

  void Start() override;
  void Update() override;

 private:
  UiAnimationTimings::ShineSweep _sweep;
};

}  // namespace shell
