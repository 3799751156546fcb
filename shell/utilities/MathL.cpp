#include "shell/utilities/MathL.h"

#include <cmath>
#include <limits>

namespace shell {

int64_t MathL::Abs(int64_t a) {
  if (a == std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::max();
  return a < 0 ? -a : a;
}

int64_t MathL::LerpToLong(int64_t a, int64_t b, float t) {
  if (std::isnan(t)) return a;
  // long double holds every 64-bit integer exactly, and b - a without overflow.
  const long double start = static_cast<long double>(a);
  const long double span = static_cast<long double>(b) - start;
  const long double value = std::nearbyint(start + span * static_cast<long double>(t));
  if (std::isnan(value)) return a;  // no way from a to itself by an infinite t
  constexpr long double lowest = static_cast<long double>(std::numeric_limits<int64_t>::min());
  constexpr long double limit = 9223372036854775808.0L;  // 2^63
  if (value >= limit) return std::numeric_limits<int64_t>::max();
  if (value <= lowest) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

}  // namespace shell
