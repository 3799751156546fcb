#include "app/render/FramePlacement.h"

#include <algorithm>
#include <cmath>

namespace app {

FramePlacement FramePlacement::Fit(int windowWidth, int windowHeight) {
  FramePlacement p = Whole(windowWidth, windowHeight);
  const int widest =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(p.windowHeight) * kWidestAspect)));
  if (p.windowWidth <= widest) return p;
  p.width = widest;
  p.x = (p.windowWidth - widest) / 2;
  return p;
}

FramePlacement FramePlacement::Whole(int width, int height) {
  FramePlacement p;
  p.windowWidth = p.width = std::max(width, 1);
  p.windowHeight = p.height = std::max(height, 1);
  return p;
}

}  // namespace app
