#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace board {

// Keeps a board opened on its own in view: the camera looks straight down on
// the table from as high as the screen's shape needs to show it whole; it
// refits when the window changes size.
class BoardCamera : public engine::Component {
 public:
  static constexpr float TableRadius = 6.7f;
  static constexpr float BoardHeight = 1.0f;  // the nodes' height on the table

  static void Fit(engine::Camera& camera);

  void Start() override { Refit(); }
  void LateUpdate() override { Refit(); }

 private:
  void Refit();
  int width_ = 0;
  int height_ = 0;
};

}  // namespace board
