#include "economy/rules/PriceAmount.h"

#include <cstdlib>

namespace economy {
namespace {

std::int64_t Pow10(int exponent) {
  std::int64_t p = 1;
  for (int i = 0; i < exponent; ++i) p *= 10;
  return p;
}

// The amount in hundredths, halves away from zero.
std::int64_t Cents(const PriceAmount& a) {
  if (a.scale <= 2) return a.units * Pow10(2 - a.scale);
  const std::int64_t divisor = Pow10(a.scale - 2);
  const std::int64_t magnitude = (std::llabs(a.units) + divisor / 2) / divisor;
  return a.units < 0 ? -magnitude : magnitude;
}

}  // namespace

std::string PriceAmount::ToFixed2(const std::string& decimalSeparator) const {
  const std::int64_t cents = Cents(*this);
  const std::int64_t magnitude = std::llabs(cents);
  std::string fraction = std::to_string(magnitude % 100);
  if (fraction.size() < 2) fraction.insert(0, "0");
  return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + decimalSeparator + fraction;
}

bool operator==(const PriceAmount& a, const PriceAmount& b) {
  // Equal values at different scales (4.9 and 4.90) compare equal.
  const int scale = a.scale > b.scale ? a.scale : b.scale;
  return a.units * Pow10(scale - a.scale) == b.units * Pow10(scale - b.scale);
}

}  // namespace economy
