/*
 * Finds the current world's screen and changes its size, refusing a width or height below one with
 * a warning and keeping both old values.
 */
#include "engine/input/Screen.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

Screen& Screen::Current() {
  if (World* world = World::Current()) return world->System<Screen>();
  static Screen detached;
  return detached;
}

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("a screen needs at least one pixel each way", "Screen");
    return;
  }
  width_ = width;
  height_ = height;
}

}  // namespace engine
