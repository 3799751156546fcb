#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace advertising {

// Readers of one field of an event object: a missing object, key or value,
// or a text that does not parse, gives the default. Numbers and booleans may
// come as JSON numbers, booleans or texts.
struct OrvSdkUtils {
  // Invariant text of a value: texts as they are, booleans "True"/"False",
  // numbers in their shortest round-trip form.
  static std::string ToInvariantString(const nlohmann::json& value);
  static std::string GetStringFromDictionary(const nlohmann::json& dictionary, const std::string& key,
                                             const std::string& defaultValue);
  // A boolean, or a text "true"/"false" in any case (blanks around allowed).
  static bool GetBoolFromDictionary(const nlohmann::json& dictionary, const std::string& key,
                                    bool defaultValue);
  // Any number style: blanks, sign, parentheses for a negative, decimal point,
  // thousands separators, exponent, the invariant currency sign.
  static double GetDoubleFromDictionary(const nlohmann::json& dictionary, const std::string& key,
                                        double defaultValue);
  // As the double reader, for a whole number that fits 32 bits.
  static int GetIntFromDictionary(const nlohmann::json& dictionary, const std::string& key, int defaultValue);
  // The number style above, on one text.
  static bool TryParseNumber(const std::string& text, double& value);
};

}  // namespace advertising
