#pragma once

#include <string>
#include <vector>

namespace shell {

struct LocalizationRow {
  std::string key;
  std::vector<std::string> translations;  // one per language code, in the sheet's order
};

}  // namespace shell
