#pragma once

#include <array>
#include <cstdint>

namespace board {

// The board's own seeded generator: a subtractive lagged generator whose whole
// sequence follows from the seed, so a level number always deals the same
// board on every machine and on both online peers. All arithmetic wraps as
// signed 32-bit integers do.
class Random {
 public:
  explicit Random(std::int32_t seed);

  // Raw value in [0, 2147483647).
  std::int32_t Next();
  // Value in [minValue, maxValue); requires minValue <= maxValue (a larger
  // minValue returns minValue without drawing, rather than failing). Every
  // valid call draws one raw value, Next(a, a) included.
  std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);

 private:
  std::array<std::int32_t, 56> seedArray_{};  // index 0 is never read
  int inext_ = 0;
  int inextp_ = 21;
};

}  // namespace board
