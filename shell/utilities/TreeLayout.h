#pragma once

#include <functional>
#include <vector>

namespace shell {

// Positions of a number of icons laid out as a jittered pyramid: one icon at
// row 0, widening to the widest row, then narrowing towards the top width.
class TreeLayout {
 public:
  struct Point {
    float x = 0;
    float y = 0;
  };
  // A random point inside the unit circle.
  using UnitCircleSource = std::function<Point()>;

  // Planned icon count of every row (before the list is cut at the total).
  static std::vector<int> PlanRowWidths(int totalSprites, int minTopWidth, float widestRowFraction);

  static std::vector<Point> GetTreePositions(int totalSprites, float xStep, float yStep, int minTopWidth,
                                             float widestRowFraction,
                                             const UnitCircleSource& insideUnitCircle);
  // The same, jittered by the engine's shared random generator.
  static std::vector<Point> GetTreePositions(int totalSprites, float xStep, float yStep, int minTopWidth,
                                             float widestRowFraction);
};

}  // namespace shell
