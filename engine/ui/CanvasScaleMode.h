#pragma once

#include <cstdint>

namespace engine {

enum class CanvasScaleMode : std::uint8_t {
  ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
  ScaleWithScreenSize,  // the reference resolution is fitted to the screen
};

}  // namespace engine
