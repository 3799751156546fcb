/*
 * Plans how many icons each row of a pyramid holds, then turns the plan into jittered points.
 * PlanRowWidths ramps the width up to a widest row and down again; GetTreePositions fills those
 * rows in order, stops at the requested count and strings any leftovers out from the last point.
 * Randomness comes in through a callback, so the same layout runs on the engine's generator or on
 * a source the caller supplies.
 */
#include "shell/utilities/TreeLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"

namespace shell {
namespace {

int Nearest(float x) { return static_cast<int>(std::nearbyintf(x)); }  // ties to even

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

int RowCount(int total) { return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(total)) * 1.5f)); }

// A fraction of 0 would make the widest row 0; the first row is then the widest.
float Progress(float done, float span) { return span <= 0 ? 1.0f : Clamp01(done / span); }

}  // namespace

// With 10 sprites, top width 1 and fraction 0.4 there are 5 rows, row 2 is the widest and maxWidth
// is 4, giving 1, 2, 4, 3, 2: row 1 is 2.5, a tie that goes to the even 2. The last row stops one
// step short of the top width.
std::vector<int> TreeLayout::PlanRowWidths(int totalSprites, int minTopWidth, float widestRowFraction) {
  std::vector<int> widths;
  if (totalSprites <= 0) return widths;
  const int rows = RowCount(totalSprites);
  const int widest = Nearest(static_cast<float>(rows) * widestRowFraction);
  const int perRow = static_cast<int>(std::ceil(static_cast<float>(totalSprites) / static_cast<float>(rows)));
  // Kept above the top width, so that the rows after the widest one do narrow.
  const float maxWidth = static_cast<float>(std::max(2 * perRow, minTopWidth + 1));
  for (int i = 0; i < rows; ++i) {
    const float w =
        i <= widest
            ? 1 + (maxWidth - 1) * Progress(static_cast<float>(i), static_cast<float>(widest))
            : maxWidth + (static_cast<float>(minTopWidth) - maxWidth) *
                             Progress(static_cast<float>(i - widest), static_cast<float>(rows - widest));
    widths.push_back(Nearest(w));
  }
  return widths;
}

std::vector<TreeLayout::Point> TreeLayout::GetTreePositions(int totalSprites, float xStep, float yStep,
                                                            int minTopWidth, float widestRowFraction,
                                                            const UnitCircleSource& insideUnitCircle) {
  std::vector<Point> positions;
  if (totalSprites <= 0) return positions;
  const auto jitter = [&](float k) {
    const Point p = insideUnitCircle();
    return Point{p.x * k, p.y * k};
  };
  const std::vector<int> widths = PlanRowWidths(totalSprites, minTopWidth, widestRowFraction);
  const auto total = static_cast<std::size_t>(totalSprites);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const int n = widths[i];
    for (int j = 0; j < n; ++j) {
      const Point d = jitter(0.1f);
      // Centres the row on x = 0: three icons with a step of 2 land at -2, 0 and 2 before jitter.
      const float x = static_cast<float>(j) * xStep - static_cast<float>(n - 1) * 0.5f * xStep + d.x;
      const float y = static_cast<float>(i) * yStep + d.y;
      positions.push_back({x, y});
      if (positions.size() == total) return positions;
    }
  }
  // Rounding and the chosen widths can leave the plan short of the total. Each leftover is offset
  // from the point before it, so they drift as a chain.
  while (positions.size() < total) {
    const Point last = positions.empty() ? Point{} : positions.back();
    const Point d = jitter(0.2f);
    positions.push_back({last.x + d.x, last.y + d.y});
  }
  return positions;
}

std::vector<TreeLayout::Point> TreeLayout::GetTreePositions(int totalSprites, float xStep, float yStep,
                                                            int minTopWidth, float widestRowFraction) {
  return GetTreePositions(totalSprites, xStep, yStep, minTopWidth, widestRowFraction, [] {
    const auto p = engine::Random::insideUnitCircle();
    return Point{p.x, p.y};
  });
}

}  // namespace shell
