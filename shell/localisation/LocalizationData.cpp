/*
 * Turns the JSON of a translation sheet into plain structs and picks the sheet to translate with.
 * Parse makes JSON from text and passes it to FromJson, which reads sheets, then rows, then texts
 * through one helper per level. Each helper carries the path of the field it reads, so an error
 * names the exact place, and the first error ends the whole read with no partial data returned.
 */
#include "shell/localisation/LocalizationData.h"

#include <limits>

namespace shell {

namespace {

using base::AssetField;
using base::AssetJson;

// An empty list is accepted here; a list of codes without entries is ruled out later by IsValid.
base::Result<std::vector<std::string>> Texts(const AssetJson& list, const AssetField& at) {
  if (!list.is_array()) return at.Fail("expected a list of texts");
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The index goes into the path, so a bad third entry is reported at position 2.
    auto text = base::ReadText(list[i], at[i]);
    if (!text) return text.error();
    texts.push_back(std::move(text).value());
  }
  return texts;
}

base::Result<LocalizationRow> ReadRow(const AssetJson& row, const AssetField& at) {
  // The field check comes first because the reads below take both fields as present.
  if (auto error = base::CheckFields(row, {"key", "translations"}, at)) return *error;
  auto key = base::ReadText(row["key"], at / "key");
  if (!key) return key.error();
  // A row without a key translates nothing.
  if (key.value().empty()) return (at / "key").Fail("expected a key");
  auto translations = Texts(row["translations"], at / "translations");
  if (!translations) return translations.error();
  // The number of translations is not compared with the number of codes, as a row does not know
  // its sheet; LocalizationSet fills missing columns with the empty text.
  return LocalizationRow{std::move(key).value(), std::move(translations).value()};
}

// Reads one sheet version. One without languages still parses, and UsableSheet passes over it.
base::Result<LocalizationSheet> ReadSheet(const AssetJson& json, const AssetField& at) {
  if (auto error = base::CheckFields(json, {"name", "languageCodes", "translationRows"}, at)) return *error;
  LocalizationSheet sheet;
  auto name = base::ReadText(json["name"], at / "name");
  if (!name) return name.error();
  sheet.name = std::move(name).value();
  auto codes = Texts(json["languageCodes"], at / "languageCodes");
  if (!codes) return codes.error();
  sheet.languageCodes = std::move(codes).value();
  const AssetJson& rows = json["translationRows"];
  if (!rows.is_array()) return (at / "translationRows").Fail("expected a list of rows");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto row = ReadRow(rows[i], (at / "translationRows")[i]);
    if (!row) return row.error();
    sheet.translationRows.push_back(std::move(row).value());
  }
  return sheet;
}

}  // namespace

const LocalizationSheet* LocalizationData::SelectedSheet() const {
  // The sign is tested before the cast: -1 as an unsigned size would be huge and would pick the
  // last sheet instead of none. The empty test guards back() below, which needs at least one
  // element.
  if (selectedSheetIndex < 0 || sheetVersions.empty()) return nullptr;
  const auto index = static_cast<std::size_t>(selectedSheetIndex);
  // With three sheets, index 1 gives the second and index 7 gives the third.
  return index < sheetVersions.size() ? &sheetVersions[index] : &sheetVersions.back();
}

// The result points into sheetVersions, so it holds only as long as this object lives and the list
// is not changed.
const LocalizationSheet* LocalizationData::UsableSheet() const {
  if (const auto* selected = SelectedSheet(); selected && selected->IsValid()) return selected;
  for (const auto& sheet : sheetVersions) {
    if (sheet.IsValid()) return &sheet;
  }
  return nullptr;
}

base::Result<LocalizationData> LocalizationData::FromJson(const base::AssetJson& json,
                                                          std::string_view source) {
  const AssetField at{std::string(source)};
  if (auto error = base::CheckFields(json, {"selectedSheetIndex", "sheetVersions"}, at)) return *error;
  LocalizationData data;
  // The lower bound lets -1 through, which means no selection, and the upper bound keeps the cast
  // to int below from overflowing. An index past the last sheet is accepted, since SelectedSheet
  // handles it.
  const auto index = base::ReadWhole(json["selectedSheetIndex"], -1, std::numeric_limits<int>::max(),
                                     at / "selectedSheetIndex");
  if (!index) return index.error();
  data.selectedSheetIndex = static_cast<int>(index.value());
  const AssetJson& sheets = json["sheetVersions"];
  if (!sheets.is_array()) return (at / "sheetVersions").Fail("expected a list of sheets");
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    auto sheet = ReadSheet(sheets[i], (at / "sheetVersions")[i]);
    if (!sheet) return sheet.error();
    data.sheetVersions.push_back(std::move(sheet).value());
  }
  return data;
}

// The source name only labels errors; nothing is opened under it here.
base::Result<LocalizationData> LocalizationData::Parse(std::string_view text, std::string_view source) {
  const auto json = base::ParseAsset(text, source);
  if (!json) return json.error();
  return FromJson(json.value(), source);
}

}  // namespace shell
