#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

namespace progression {

// One star of the booster streak's bar: lit or dimmed, in its own colour.
class BoosterStreakSliderItem : public engine::Component {
 public:
  engine::Ref<engine::Image> ActiveStar;

  void SetActive(bool active);
};

}  // namespace progression
