/*
 * Turns a sheet stored by rows into one key-to-text map per language, so a lookup finds the
 * language first and then the key.
 */
#include "shell/localisation/LocalizationSet.h"

#include <cctype>

namespace shell {

std::string ToUpperAscii(std::string text) {
  // The cast to unsigned char matters: toupper is undefined for the negative values that bytes of
  // non-ASCII text can have as plain char.
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

LocalizationSet::LocalizationSet(const LocalizationSheet& sheet) {
  for (std::size_t column = 0; column < sheet.languageCodes.size(); ++column) {
    const std::string code = ToUpperAscii(sheet.languageCodes[column]);
    // Compared after upper-casing, so "fr" following "FR" is a repeat and its column is skipped.
    if (HasLanguage(code)) continue;
    LanguageRegistry registry;
    for (const auto& row : sheet.translationRows) {
      const std::string text = column < row.translations.size() ? row.translations[column] : std::string();
      // emplace leaves an existing key untouched, which is what makes the first row win.
      registry.translations.emplace(row.key, text);
    }
    languages_.emplace_back(code, std::move(registry));
  }
}

// The pointer leads into languages_ and must not be used after Dispose or once the set is gone.
const LanguageRegistry* LocalizationSet::Find(const std::string& code) const {
  const std::string upper = ToUpperAscii(code);
  for (const auto& [language, registry] : languages_) {
    if (language == upper) return &registry;
  }
  return nullptr;
}

void LocalizationSet::Dispose() {
  if (_disposed) return;
  _disposed = true;
  for (auto& [code, registry] : languages_) registry.Dispose();
  languages_.clear();
}

}  // namespace shell
