#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/rules/Vec3.h"

namespace board {

// Cube coordinate of a lattice node. A valid coordinate has q + r + s == 0;
// an invalid one is kept as given so that equality and hashing still work.
struct HexCoord {
  std::int32_t q = 0;
  std::int32_t r = 0;
  std::int32_t s = 0;

  constexpr bool IsValid() const { return std::int64_t{q} + r + s == 0; }
  friend constexpr bool operator==(HexCoord, HexCoord) = default;

  // q * 10000 + r * 100 + s, wrapping like the 32-bit integers it is made of.
  // It orders the two ends of a line key and keys the evaluator's line cache.
  constexpr std::int32_t Hash() const {
    const auto h = static_cast<std::uint32_t>(q) * 10000u + static_cast<std::uint32_t>(r) * 100u +
                   static_cast<std::uint32_t>(s);
    return static_cast<std::int32_t>(h);
  }

  std::string ToString() const;  // "(-3, 0, 3)"
};

// The warning the board logs when a coordinate off the q + r + s == 0 plane is built.
std::string InvalidCoordWarning(HexCoord c);

// The six neighbours in fixed order; neighbours k and k + 1 (mod 6) close a unit
// triangle with the node, which is what the centers are built from. A step past
// the edge of the 32-bit range wraps round like the hash does; the board lies
// far from that edge, so such a neighbour names no node.
constexpr std::array<HexCoord, 6> GetNeighbors(HexCoord c) {
  constexpr auto step = [](std::int32_t value, int by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(by));
  };
  return {{{step(c.q, 1), step(c.r, -1), c.s},
           {step(c.q, 1), c.r, step(c.s, -1)},
           {c.q, step(c.r, 1), step(c.s, -1)},
           {step(c.q, -1), step(c.r, 1), c.s},
           {step(c.q, -1), c.r, step(c.s, 1)},
           {c.q, step(c.r, -1), step(c.s, 1)}}};
}

// Distance along a shared lattice line; 0 when the two share none (or are the same).
int GetHexDistance(HexCoord a, HexCoord b);

Vec3 HexToWorld(HexCoord c);

}  // namespace board
