#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace advertising {

// Texts to typed values, one map at a time: each text becomes a boolean
// ("true"/"false" in any case), else a 32-bit integer (blanks and a sign
// allowed), else a single-precision number (point and exponent allowed),
// else stays a text.
struct OrvDictionaryConverter {
  static nlohmann::ordered_json ConvertValues(const std::map<std::string, std::string>& input);
};

}  // namespace advertising
