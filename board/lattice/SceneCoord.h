#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "board/rules/HexCoord.h"
#include "engine/math/Vector3.h"

namespace board {

// Where the scene makes or reads a coordinate: one that is off the
// q + r + s = 0 plane is kept as given (it names no node) and logged once,
// here, with the board's warning.
HexCoord CreateHexCoord(std::int32_t q, std::int32_t r, std::int32_t s);
// A coordinate from the online peer (12 bytes); nullopt when fewer arrive.
std::optional<HexCoord> DecodeSceneCoord(std::span<const std::uint8_t> bytes);

// The lattice position of a coordinate in the scene's vector type.
engine::Vector3 HexToScene(HexCoord c);

}  // namespace board
