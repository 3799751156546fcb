#pragma once

#include <functional>

#include "board/lattice/Node.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace scene::testing {

// Where the main camera shows a node of the board.
inline engine::Vector2 ScreenOf(const board::Node& node) {
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(node.transform().position());
  return {p.x, p.y};
}

// Draws the line between two nodes as a finger does: down on the first, through the
// middle, onto the second and up, a step of the game after each.
inline void DrawByFinger(engine::Input& finger, const board::Node& a, const board::Node& b,
                         const std::function<void()>& step) {
  finger.PressPointer(ScreenOf(a));
  step();
  finger.MovePointer((ScreenOf(a) + ScreenOf(b)) * 0.5f);
  step();
  finger.MovePointer(ScreenOf(b));
  step();
  finger.ReleasePointer(ScreenOf(b));
  step();
}

}  // namespace scene::testing
