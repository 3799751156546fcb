#pragma once

#include "engine/scene/WorldSystem.h"

namespace engine {

// The size of the window (or phone screen) the world is shown on, in pixels. Portrait
// phone by default; the desktop front end sets the window's size.
class Screen final : public WorldSystem {
 public:
  static constexpr int kDefaultWidth = 1242;
  static constexpr int kDefaultHeight = 2688;

  // The Screen of the current world; a detached default one without a world.
  static Screen& Current();

  int width() const { return width_; }
  int height() const { return height_; }
  float dpi() const { return dpi_; }
  // Sizes below one pixel are refused.
  void SetResolution(int width, int height);
  void SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : dpi_; }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  float dpi_ = 458.0f;
};

}  // namespace engine
