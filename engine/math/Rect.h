#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned rectangle: (x, y) is the minimum corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  float xMin() const { return width >= 0.0f ? x : x + width; }
  float yMin() const { return height >= 0.0f ? y : y + height; }
  float xMax() const { return width >= 0.0f ? x + width : x; }
  float yMax() const { return height >= 0.0f ? y + height : y; }

  // The minimum edges are inside, the maximum edges are not.
  bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // Point of the rectangle at normalised coordinates (0,0 = min corner, 1,1 = max corner).
  Vector2 PointAt(Vector2 normalized) const {
    return {xMin() + (xMax() - xMin()) * normalized.x, yMin() + (yMax() - yMin()) * normalized.y};
  }
};

inline bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
