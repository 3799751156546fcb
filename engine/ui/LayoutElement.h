#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Size wishes of a UI element for the layout group it sits in. A negative value means
// "not set" (the element's own preferred size, or 0, is used).
class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
};

}  // namespace engine
