#pragma once

#include <cstdint>

namespace engine {

// How a Filled image shows its fill amount.
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

}  // namespace engine
