/*
 * Brings hex coordinates into the scene, passing invalid ones on unchanged after a warning, and
 * converts lattice positions to the engine's vector type.
 */
#include "board/lattice/SceneCoord.h"

#include "board/rules/HexCoordWire.h"
#include "engine/core/Log.h"

namespace board {

namespace {
HexCoord Checked(HexCoord c) {
  if (!c.IsValid()) engine::Log::Warning(InvalidCoordWarning(c));
  return c;
}
}  // namespace

HexCoord CreateHexCoord(std::int32_t q, std::int32_t r, std::int32_t s) { return Checked({q, r, s}); }

std::optional<HexCoord> DecodeSceneCoord(std::span<const std::uint8_t> bytes) {
  const auto decoded = DecodeHexCoord(bytes);
  // Failed decoding returns without the coordinate warning, which needs a decoded value.
  if (!decoded) return std::nullopt;
  return Checked(*decoded);
}

engine::Vector3 HexToScene(HexCoord c) {
  const Vec3 p = HexToWorld(c);
  return {p.x, p.y, p.z};
}

}  // namespace board
