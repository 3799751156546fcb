#include "engine/render/MeshDetail.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Fewest sides around a round part's axis, and around a thin tube.
constexpr int kLeastAround = 8;
constexpr int kLeastTube = 8;

float Positive(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// Sides for the circle, between `least` and what the shape asked for.
int Fewer(int asked, float radiusPx, float tolerancePx, int least) {
  return std::min(asked, std::max(least, MeshDetail::CircleSides(radiusPx, tolerancePx)));
}

int CeilDiv(int n, int d) { return (n + d - 1) / d; }

}  // namespace

int MeshDetail::CircleSides(float radiusPx, float tolerancePx) {
  const float r = Positive(radiusPx), tolerance = Positive(tolerancePx);
  if (tolerance <= 0.0f) return 256;
  if (r <= tolerance) return 3;
  // An edge of a polygon with n sides lies r (1 - cos(pi / n)) inside the circle at its middle.
  const float half = std::acos(1.0f - tolerance / r);
  // A circle so large that no edge's middle strays measurably gets the most sides.
  if (!(half > Mathf::PI / 256.0f)) return 256;
  return std::clamp(static_cast<int>(std::ceil(Mathf::PI / half)), 3, 256);
}

MeshShape MeshDetail::ForSize(const MeshShape& shape, float pixelsPerUnit, float tolerancePx) {
  const float ppu = Positive(pixelsPerUnit);
  return std::visit(
      [&](auto s) -> MeshShape {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, SphereShape>) {
          s.segments = Fewer(s.segments, s.radius * ppu, tolerancePx, kLeastAround);
          // The rings run pole to pole, half a turn, in an even count (one half each).
          s.rings = std::min(s.rings, std::max(4, 2 * CeilDiv(s.segments, 4)));
        } else if constexpr (std::is_same_v<T, CylinderShape>) {
          s.segments = Fewer(s.segments, s.radius * ppu, tolerancePx, kLeastAround);
        } else if constexpr (std::is_same_v<T, CapsuleShape>) {
          s.segments = Fewer(s.segments, s.radius * ppu, tolerancePx, kLeastAround);
          s.rings = std::min(s.rings, std::max(2, CeilDiv(s.segments, 4)));  // a quarter turn per end
        } else if constexpr (std::is_same_v<T, TorusShape>) {
          const float span = std::isfinite(s.sliceTo - s.sliceFrom)
                                 ? std::clamp(s.sliceTo - s.sliceFrom, 0.0f, 360.0f)
                                 : 360.0f;
          const int whole = Fewer(256, (s.radius + s.tubeRadius) * ppu, tolerancePx, kLeastAround);
          s.segments =
              std::min(s.segments,
                       std::max(3, static_cast<int>(std::ceil(static_cast<float>(whole) * span / 360.0f))));
          s.sides = Fewer(s.sides, s.tubeRadius * ppu, tolerancePx, kLeastTube);
        } else if constexpr (std::is_same_v<T, RoundedSlabShape>) {
          // Each rounded edge is a quarter turn.
          s.segments = std::min(
              s.segments, std::max(1, CeilDiv(MeshDetail::CircleSides(s.radius * ppu, tolerancePx), 4)));
        }
        return s;
      },
      shape);
}

namespace {

// The subdivision counts of a shape, to tell whether a coarser one differs.
int Counts(const MeshShape& shape) {
  return std::visit(
      [](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, SphereShape> || std::is_same_v<T, CapsuleShape>) {
          return s.segments * 1000 + s.rings;
        } else if constexpr (std::is_same_v<T, TorusShape>) {
          return s.segments * 1000 + s.sides;
        } else if constexpr (std::is_same_v<T, CylinderShape> || std::is_same_v<T, RoundedSlabShape>) {
          return s.segments;
        } else {
          return 0;
        }
      },
      shape);
}

float Largest(Vector3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

std::optional<MeshRecipe> MeshDetail::ForSize(const MeshRecipe& recipe, float pixelsPerUnit,
                                              float tolerancePx) {
  MeshRecipe coarser = recipe;
  bool fewer = false;
  for (MeshRecipe::Part& part : coarser.parts) {
    const int before = Counts(part.shape);
    part.shape = ForSize(part.shape, pixelsPerUnit * Largest(part.scale), tolerancePx);
    fewer = fewer || Counts(part.shape) != before;
  }
  if (!fewer) return std::nullopt;
  return coarser;
}

}  // namespace engine
