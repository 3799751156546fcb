#pragma once

#include "shell/localisation/LocalizationRow.h"

#include <string>
#include <vector>

namespace shell {

struct LocalizationSheet {
  std::string name;
  std::vector<std::string> languageCodes;
  std::vector<LocalizationRow> translationRows;

  // A sheet that can translate: it has at least one language.
  bool IsValid() const { return !languageCodes.empty(); }
};

}  // namespace shell
