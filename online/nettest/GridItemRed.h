#pragma once

#include "engine/scene/Component.h"

namespace online {

// A cell of the network test scene's grid: a press on it is a click for this peer's side.
class GridItemRed : public engine::Component {
 public:
  void OnPointerDown();
};

// Turns a press of the pointer into a press on the grid cell under it, through the
// camera on the same object.
class GridPointer : public engine::Component {
 public:
  void Update() override;
};

}  // namespace online
