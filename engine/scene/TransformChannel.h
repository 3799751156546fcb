#pragma once

#include <cstdint>

namespace engine {

// The local property that a punch or shake offsets.
enum class TransformChannel : std::uint8_t { Position, Rotation, Scale };

}  // namespace engine
