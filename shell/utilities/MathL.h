#pragma once

#include <cstdint>

namespace shell {

// Helpers on signed 64-bit integers (money).
class MathL {
 public:
  static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
  static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
  // The smallest value, which has no positive counterpart, gives the largest.
  static int64_t Abs(int64_t a);
  static int SignToInt(int64_t a) { return a > 0 ? 1 : a < 0 ? -1 : 0; }
  // From a (t = 0) to b (t = 1), t unclamped, rounded to the nearest integer
  // with ties to even. Computed in extended precision so that money amounts
  // far above 2^24 come out exact; results beyond the 64-bit range stop at
  // its ends, and a NaN t (or an infinite one from a to a) gives a.
  static int64_t LerpToLong(int64_t a, int64_t b, float t);
};

}  // namespace shell
