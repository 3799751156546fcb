#include "economy/rules/PriceAmount.h"

#include <cstdint>

namespace economy {
namespace {

std::int64_t Pow10(int exponent) {
  std::int64_t p = 1;
  for (int i = 0; i < exponent; ++i) p *= 10;
  return p;
}

}  // namespace

std::string PriceAmount::ToFixed2(const std::string& decimalSeparator) const {
  // Worked out on the magnitude without ever growing it, so that no amount
  // of 64 bits overflows; halves round away from zero.
  const std::uint64_t magnitude =
      units < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::uint64_t whole = 0;
  std::uint64_t cents = 0;
  if (scale <= 2) {
    const auto unit = static_cast<std::uint64_t>(Pow10(scale));
    whole = magnitude / unit;
    cents = (magnitude % unit) * static_cast<std::uint64_t>(Pow10(2 - scale));
  } else {
    const auto divisor = static_cast<std::uint64_t>(Pow10(scale - 2));
    const std::uint64_t rounded =
        magnitude / divisor + (magnitude % divisor >= divisor - divisor / 2 ? 1 : 0);
    whole = rounded / 100;
    cents = rounded % 100;
  }
  std::string fraction = std::to_string(cents);
  if (fraction.size() < 2) fraction.insert(0, "0");
  const bool negative = units < 0 && (whole > 0 || cents > 0);
  return (negative ? "-" : "") + std::to_string(whole) + decimalSeparator + fraction;
}

bool operator==(const PriceAmount& a, const PriceAmount& b) {
  // Equal values at different scales (4.9 and 4.90) compare equal.
  const int scale = a.scale > b.scale ? a.scale : b.scale;
  return a.units * Pow10(scale - a.scale) == b.units * Pow10(scale - b.scale);
}

}  // namespace economy
