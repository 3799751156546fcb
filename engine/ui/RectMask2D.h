#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// Clips the UI below it to its own rectangle: the front end draws nothing outside it and
// the pointer cannot hit anything outside it (a scrolled-away list item stays unclickable).
class RectMask2D final : public Component {
 public:
  bool ContainsScreenPoint(Vector2 point) const;
};

}  // namespace engine
