#include "engine/text/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {

TimeSpan TimeSpan::Of(double value, int64_t scale) {
  const double ticks = std::round(value * static_cast<double>(scale));
  // Out-of-range and NaN lengths are pinned rather than left undefined.
  if (std::isnan(ticks)) return TimeSpan();
  if (ticks >= 9.2e18) return TimeSpan(std::numeric_limits<int64_t>::max());
  if (ticks <= -9.2e18) return TimeSpan(std::numeric_limits<int64_t>::min());
  return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace engine
