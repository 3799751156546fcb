#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class Transform;
}

namespace app {

// A text as a frame drew it, for scripts and tests that check what the player can read:
// the box it was given (a label's rectangle; for text in the scene, its ink) and the ink
// its letters cover, in the game's screen pixels from the bottom left.
struct DrawnText {
  std::string path;  // the object's names from the root, "/"-separated
  std::string text;
  engine::Rect box;
  engine::Rect ink;
  bool inScene = false;  // text in the 3-D scene rather than on a canvas
};

using DrawnTexts = std::vector<DrawnText>;

// "Canvas/MoneyRoom/UI/Counter" for an object so placed.
std::string PathOf(const engine::Transform& t);
// Grows `ink` (empty: width 0) to hold the quad.
void GrowInk(engine::Rect& ink, bool& any, const float xs[4], const float ys[4]);

}  // namespace app
