/*
 * Turns cube coordinates into text, a distance along a lattice line and a world position.
 */
#include "board/rules/HexCoord.h"

#include <algorithm>
#include <cstdlib>

namespace board {

std::string HexCoord::ToString() const {
  std::string text = "(";
  text += std::to_string(q);
  text += ", ";
  text += std::to_string(r);
  text += ", ";
  text += std::to_string(s);
  text += ")";
  return text;
}

std::string InvalidCoordWarning(HexCoord c) {
  return "Невалидные гексагональные координаты: " + std::to_string(c.q) + ", " + std::to_string(c.r) + ", " +
         std::to_string(c.s) + ". Сумма должна равняться 0.";
}

int GetHexDistance(HexCoord a, HexCoord b) {
  // Nodes on a common lattice line agree in at least one component, so three differing components
  // mean there is no such line.
  if (a.q != b.q && a.r != b.r && a.s != b.s) return 0;
  // Widened to 64 bits so that the difference of two extreme 32-bit values cannot overflow.
  const auto dq = std::llabs(std::int64_t{a.q} - b.q);
  const auto dr = std::llabs(std::int64_t{a.r} - b.r);
  const auto ds = std::llabs(std::int64_t{a.s} - b.s);
  return static_cast<int>(std::max({dq, dr, ds}));
}

Vec3 HexToWorld(HexCoord c) {
  constexpr float kNodeSpacing = 1.0f;
  const auto q = static_cast<float>(c.q);
  const auto r = static_cast<float>(c.r);
  // The factors are sqrt(3)/2 and sqrt(3), which make every neighbour equally far: (1, -1, 0)
  // lands at x 1.5, z -0.866, a distance of 1.732.
  return {1.5f * q * kNodeSpacing, 0.0f, (0.8660254f * q + 1.7320508f * r) * kNodeSpacing};
}

}  // namespace board
