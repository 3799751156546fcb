#pragma once

#include <SDL_events.h>

#include <array>
#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {
class Input;
}

namespace app {

// Carries the window's mouse, touch and keyboard events into the engine's Input, in
// the engine's pixels (the drawable's size, origin bottom-left). The mouse is the
// primary pointer (finger 0); touches take the first free finger numbers, and the
// mouse events SDL makes up from touches are dropped so a tap is not counted twice.
class InputBridge {
 public:
  static constexpr int kMaxFingers = 10;

  // Window points to drawable pixels (they differ on high-density screens).
  void SetScale(float pixelsPerPoint, int drawableWidth, int drawableHeight);
  // Where the game's screen starts in the drawable (engine pixels count from there).
  void SetOrigin(int x, int y) { originX_ = x, originY_ = y; }
  // Window pixels from the top left (as scripts write them) to engine pixels.
  engine::Vector2 FromWindow(float x, float y) const;

  // True when the event was input for the game.
  bool Handle(const SDL_Event& event, engine::Input& input);

 private:
  int FingerFor(SDL_FingerID id, bool claim);

  float scale_ = 1.0f;
  int width_ = 1;
  int height_ = 1;
  int originX_ = 0, originY_ = 0;
  std::array<SDL_FingerID, kMaxFingers> fingers_{};
  std::array<bool, kMaxFingers> used_{};
};

}  // namespace app
