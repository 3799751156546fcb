#pragma once

#include "shell/localisation/LocalizationSheet.h"

#include "base/AssetReader.h"

#include <string>
#include <string_view>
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

  // Reads the asset strictly: a field that is unknown, missing or of the wrong
  // kind refuses the whole sheet with "<source>: <field>: <what>".
  static base::Result<LocalizationData> FromJson(const base::AssetJson& json,
                                                 std::string_view source = "LocData.json");
  static base::Result<LocalizationData> Parse(std::string_view text,
                                              std::string_view source = "LocData.json");
};

}  // namespace shell
