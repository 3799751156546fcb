#include "online/StakeText.h"

#include "engine/text/NumberFormat.h"

namespace online {

std::string FormatNumber(std::int64_t n, const engine::Culture& culture) {
  const auto scaled = [&](double value, const char* suffix) {
    auto text = engine::NumberFormat::Format(value, "0.#", culture);
    return (text ? text.value() : std::to_string(static_cast<std::int64_t>(value))) + suffix;
  };
  if (n > 999999) return scaled(static_cast<double>(n) / 1000000.0, "m");
  if (n >= 1000) return scaled(static_cast<double>(n) / 1000.0, "k");
  return std::to_string(n);
}

std::string FormatNumber(std::int64_t n) { return FormatNumber(n, engine::Culture::Current()); }

}  // namespace online
