#pragma once

namespace engine {

class Graphic;

// A UI element under a screen point, as found by UiSystem::RaycastAll.
struct UiHit {
  Graphic* graphic = nullptr;
  int depth = 0;  // position in draw order; higher is drawn later (on top)
};

}  // namespace engine
