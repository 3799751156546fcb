#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

namespace shell {

// Places UI elements evenly on a circle, optionally turned outward.
class CircleLayoutUI : public engine::Component {
 public:
  std::vector<engine::Ref<engine::RectTransform>> elements;
  float radius = 100;
  float startAngle = 0;
  bool rotateOutward = true;

  void ArrangeInCircle();
};

}  // namespace shell
