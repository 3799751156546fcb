#include "shell/localisation/LocalizationData.h"

#include "engine/core/JsonFields.h"

namespace shell {

namespace {

constexpr const char* kFile = "LocData.json";

// A text that is not a text is kept as an empty text, so the columns stay in line.
std::vector<std::string> Texts(const engine::JsonFields& fields, const char* field) {
  std::vector<std::string> texts;
  const auto* list = fields.Array(field);
  if (!list) return texts;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& text = (*list)[i];
    if (!text.is_string()) fields.Warn(std::string(field) + "[" + std::to_string(i) + "]", "a text");
    texts.push_back(text.is_string() ? text.get<std::string>() : std::string());
  }
  return texts;
}

LocalizationSheet ReadSheet(const nlohmann::json& json, const std::string& path) {
  const engine::JsonFields fields(json, kFile, path);
  LocalizationSheet sheet;
  sheet.name = fields.Text("name", "");
  sheet.languageCodes = Texts(fields, "languageCodes");
  if (const auto* rows = fields.Array("translationRows")) {
    for (std::size_t i = 0; i < rows->size(); ++i) {
      const auto& row = (*rows)[i];
      const engine::JsonFields rowFields(row, kFile, path + ".translationRows[" + std::to_string(i) + "]");
      const std::string key = rowFields.Text("key", "");
      if (!row.is_object() || key.empty()) continue;  // a row without a key translates nothing
      sheet.translationRows.push_back({key, Texts(rowFields, "translations")});
    }
  }
  return sheet;
}

}  // namespace

const LocalizationSheet* LocalizationData::SelectedSheet() const {
  if (selectedSheetIndex < 0 || sheetVersions.empty()) return nullptr;
  const auto index = static_cast<std::size_t>(selectedSheetIndex);
  return index < sheetVersions.size() ? &sheetVersions[index] : &sheetVersions.back();
}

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
  const engine::JsonFields fields(json, kFile);
  LocalizationData data;
  data.selectedSheetIndex = fields.Int("selectedSheetIndex", -1);
  if (const auto* sheets = fields.Array("sheetVersions")) {
    for (std::size_t i = 0; i < sheets->size(); ++i) {
      if ((*sheets)[i].is_object())
        data.sheetVersions.push_back(ReadSheet((*sheets)[i], "sheetVersions[" + std::to_string(i) + "]"));
    }
  }
  return data;
}

}  // namespace shell
