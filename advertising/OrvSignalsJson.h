#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace advertising {

// The compact JSON text the advert network reads signals in: keys in the
// order they were added, integers as integers, and doubles in their shortest
// round-trip form as the network's own writer prints them: a whole value
// keeps one decimal ("0.0", "100.0"), and a value below 1E-04 or past 15
// digits before the point is written with an exponent of at least two digits
// ("1E-05", "1.25E-07", "1E+15"). A double that is no number (NaN, infinite)
// is written as null, which JSON can hold.
struct OrvSignalsJson {
  static std::string Dump(const nlohmann::ordered_json& value);
  static std::string FormatDouble(double value);
};

}  // namespace advertising
