#include "shell/localisation/BuiltInEnglish.h"

#include <algorithm>

#include "shell/localisation/LocalizationLanguageCode.h"

namespace shell {

LocalizationData BuiltInEnglish() {
  LocalizationData english;
  english.selectedSheetIndex = 0;
  const auto built = LocalizationData::Parse(BuiltInSheetText(), "the built-in sheet");
  const LocalizationSheet* sheet = built ? built.value().UsableSheet() : nullptr;
  LocalizationSheet only{"Built-in English", {LocalizationLanguageCode::englishLanguageCode}, {}};
  if (sheet) {
    const auto& codes = sheet->languageCodes;
    const auto column = std::find(codes.begin(), codes.end(), LocalizationLanguageCode::englishLanguageCode);
    const auto index = static_cast<std::size_t>(column - codes.begin());
    for (const LocalizationRow& row : sheet->translationRows)
      if (column != codes.end() && index < row.translations.size())
        only.translationRows.push_back({row.key, {row.translations[index]}});
  }
  english.sheetVersions.push_back(std::move(only));
  return english;
}

}  // namespace shell
