#pragma once

#include "engine/scene/Component.h"

namespace shell {

// The shine highlight drawn over a button: where the band is (0 to 1) and
// whether it is drawn at all. The renderer reads it.
class UIShine : public engine::Component {
 public:
  float location = 0;
  bool effectEnabled = false;
};

}  // namespace shell
