#pragma once

#include <cstdint>
#include <string>

namespace economy {

// A store price as an exact decimal: `units` of 10^-scale. Prices are read
// and worked out in these, never in binary floating point, so that $1.00
// divided by 0.1 is exactly $10.
struct PriceAmount {
  static constexpr int MaxScale = 12;

  std::int64_t units = 0;
  int scale = 0;

  static PriceAmount Whole(std::int64_t value) { return {value, 0}; }

  bool IsZero() const { return units == 0; }
  // Rounded to two decimals, halves away from zero, without group separators.
  std::string ToFixed2(const std::string& decimalSeparator = ".") const;

  friend bool operator==(const PriceAmount& a, const PriceAmount& b);
};

}  // namespace economy
