/*
 * Sets how an Image is shown; Filled goes with its fill settings.
 */
#pragma once

#include <cstdint>

namespace engine {

enum class ImageType : std::uint8_t { Simple, Sliced, Tiled, Filled };

}  // namespace engine
