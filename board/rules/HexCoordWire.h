#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "board/rules/HexCoord.h"

namespace board {

// A coordinate as it travels to the online peer: q, r, s as little-endian
// signed 32-bit integers, 12 bytes.
inline constexpr std::size_t kHexCoordWireSize = 12;

std::array<std::uint8_t, kHexCoordWireSize> EncodeHexCoord(HexCoord c);
// nullopt when fewer than 12 bytes arrive. The values are taken as sent: a
// coordinate off the board simply names no node.
std::optional<HexCoord> DecodeHexCoord(std::span<const std::uint8_t> bytes);

}  // namespace board
