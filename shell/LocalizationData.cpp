/*
 * Builds localisation sheets from parsed JSON and chooses which one to use. Entries of the wrong
 * shape are skipped, and FromJson reports an error only when the top level is not an object.
 */
#include "shell/LocalizationData.h"

namespace shell {

namespace {

std::vector<std::string> Texts(const nlohmann::json& json, const char* field) {
  std::vector<std::string> texts;
  const auto it = json.find(field);
  if (it == json.end() || !it->is_array()) return texts;
  // A non-string becomes an empty text so that later ones keep their position: ["a", null, "c"]
  // gives "a", "", "c".
  for (const auto& text : *it) texts.push_back(text.is_string() ? text.get<std::string>() : std::string());
  return texts;
}

LocalizationSheet ReadSheet(const nlohmann::json& json) {
  LocalizationSheet sheet;
  sheet.name = json.value("name", "");
  sheet.languageCodes = Texts(json, "languageCodes");
  if (const auto rows = json.find("translationRows"); rows != json.end() && rows->is_array()) {
    for (const auto& row : *rows) {
      if (!row.is_object() || !row.contains("key") || !row["key"].is_string()) continue;
      sheet.translationRows.push_back({row["key"].get<std::string>(), Texts(row, "translations")});
    }
  }
  return sheet;
}

}  // namespace

// An index past the end falls back to the last sheet: with three sheets, index 5 gives the third.
// The pointer refers into sheetVersions and holds only while that vector is unchanged.
const LocalizationSheet* LocalizationData::SelectedSheet() const {
  if (selectedSheetIndex < 0 || sheetVersions.empty()) return nullptr;
  const auto index = static_cast<std::size_t>(selectedSheetIndex);
  return index < sheetVersions.size() ? &sheetVersions[index] : &sheetVersions.back();
}

// Prefers the selected sheet, then the first valid one in order.
const LocalizationSheet* LocalizationData::UsableSheet() const {
  if (const auto* selected = SelectedSheet(); selected && selected->IsValid()) return selected;
  for (const auto& sheet : sheetVersions) {
    if (sheet.IsValid()) return &sheet;
  }
  return nullptr;
}

std::optional<LocalizationData> LocalizationData::FromJson(const nlohmann::json& json, std::string* error) {
  if (!json.is_object()) {
    if (error) *error = "the localisation sheet is not a JSON object";
    return std::nullopt;
  }
  LocalizationData data;
  if (const auto index = json.find("selectedSheetIndex"); index != json.end() && index->is_number_integer()) {
    data.selectedSheetIndex = index->get<int>();
  }
  if (const auto sheets = json.find("sheetVersions"); sheets != json.end() && sheets->is_array()) {
    for (const auto& sheet : *sheets) {
      // Skipped entries leave no gap, so selectedSheetIndex counts only the sheets kept.
      if (sheet.is_object()) data.sheetVersions.push_back(ReadSheet(sheet));
    }
  }
  return data;
}

}  // namespace shell
