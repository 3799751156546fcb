#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace progression {

// The country flags: sprite ids named by country code, in the same form as
// the saved "PlayerCountry". The first flag stands in for any code the table
// does not hold. A table with no flag at all answers an empty id (logged).
struct FlagData {
  std::vector<std::string> Flags;

  // The flags the game ships with.
  static FlagData Defaults();

  // The flag of the saved country.
  std::string GetFlag() const;
  // Codes are compared exactly; the first match wins.
  std::string GetFlag(std::string_view countryName) const;
  std::string GetRandomFlag() const;
};

}  // namespace progression
