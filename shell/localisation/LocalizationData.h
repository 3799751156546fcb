#pragma once

#include "shell/localisation/LocalizationSheet.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace shell {

// The translation sheet asset "LocData": sheet versions and the one in use.
struct LocalizationData {
  int selectedSheetIndex = -1;
  std::vector<LocalizationSheet> sheetVersions;

  // None below index 0; the last sheet for an index past the end.
  const LocalizationSheet* SelectedSheet() const;
  // The sheet to translate with: the selected one when it is valid, else the
  // first valid version, else none.
  const LocalizationSheet* UsableSheet() const;

  // Reads the asset's JSON; malformed parts are skipped, a wrong document
  // gives none and the reason in `error`.
  static std::optional<LocalizationData> FromJson(const nlohmann::json& json, std::string* error = nullptr);
};

}  // namespace shell
