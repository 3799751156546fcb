/*
 * Holds the translation state shared by the whole program: the set of languages built from the
 * usable sheet, the chosen code and the list of keys. The first call that needs this state mounts
 * the sheet, picks the language and, when a world exists, translates its labels. A lookup checks
 * the key first, then reads the registry of the language, with English as the fallback.
 * SetLanguage changes the code, and TranslateAll makes the components fetch their texts again
 * before listeners are told.
 */
#include "shell/localisation/Localization.h"

#include "shell/localisation/FormattedTranslator.h"
#include "shell/localisation/LocalizationIO.h"
#include "shell/localisation/LocalizationLanguageCode.h"
#include "shell/localisation/Translator.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace shell {

void Localization::EnsureInitialized() {
  if (initialized_) return;
  // Set before the work starts, because Initialize reaches TranslateAll and the lookups, which
  // call EnsureInitialized again; with the flag still false they would recurse without end.
  initialized_ = true;
  _languageCode = LocalizationLanguageCode::englishLanguageCode;
  // The address of initialized_ serves as the subscription's owner, which Reset uses to remove it.
  // A changed sheet is only mounted: the language code stays and labels keep their text until the
  // next TranslateAll.
  LocalizationIO::sheetChanged.Subscribe([] { Mount(); }, &initialized_);
  Initialize();
}

void Localization::Initialize() {
  Mount();
  if (!_set) {
    engine::Log::Error(_noLocalizationDatasetMessage);
    return;
  }
  // The choice needs the set, since a code counts only if the sheet has it; without a set the code
  // stays "EN".
  _languageCode = LocalizationLanguageCode::GetLanguageCode(*_set);
  // With no world yet there are no labels to fill; those that start later translate themselves
  // when _atStart is set.
  if (engine::World::Current()) TranslateAll();
}

// Rebuilds the codes, the keys and the set together, so that they describe the same sheet; with no
// usable sheet all three are emptied.
void Localization::Mount() {
  const LocalizationData* data = LocalizationIO::Data();
  // With no sheet selected, take the first usable one rather than failing.
  const LocalizationSheet* sheet = data ? data->UsableSheet() : nullptr;
  if (!sheet) {
    _languageCodes.clear();
    _translationKeys.clear();
    _set.reset();
    return;
  }
  _languageCodes = sheet->languageCodes;
  _translationKeys.clear();
  for (const auto& row : sheet->translationRows) _translationKeys.push_back(row.key);
  // The set copies its texts out of the sheet, so it stays usable after LocalizationIO drops or
  // replaces its data.
  _set = std::make_unique<LocalizationSet>(*sheet);
}

std::string Localization::GetTranslation(const std::string& key, const std::string& languageCode,
                                         bool logError) {
  (void)logError;
  EnsureInitialized();
  // Without a usable sheet no key exists, and a missing key reads as the empty text.
  if (!_set || !KeyExist(key)) return {};
  // This mode ignores the requested language, even one passed explicitly.
  if (longestStringMode_) return GetLongestString(key);
  const LanguageRegistry* registry = Registry(languageCode.empty() ? LanguageCode() : languageCode);
  if (!registry) return {};
  const auto it = registry->translations.find(key);
  return it == registry->translations.end() ? std::string() : it->second;
}

// Falls back to English for a code the set lacks, and gives null when the sheet has no "EN" column
// either. Callers must check for null.
const LanguageRegistry* Localization::Registry(const std::string& code) {
  if (!_set) return nullptr;
  if (const auto* registry = _set->Find(code)) return registry;
  return _set->Find(LocalizationLanguageCode::englishLanguageCode);
}

// Compares keys exactly, letter case included, by walking the whole list, so the cost of each
// lookup grows with the number of rows.
bool Localization::KeyExist(const std::string& key) {
  const auto& keys = TranslationKeys();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A forced code wins and is not checked against the set; Registry's fallback covers one the sheet
// lacks.
std::string Localization::LanguageCode() {
  EnsureInitialized();
  return forcedLanguage.empty() ? _languageCode : forcedLanguage;
}

bool Localization::IsRightToLeftLanguage() {
  return LanguageCode() == LocalizationLanguageCode::hebrewLanguageCode;
}

const std::vector<std::string>& Localization::LanguageCodes() {
  EnsureInitialized();
  return _languageCodes;
}

const std::vector<std::string>& Localization::TranslationKeys() {
  EnsureInitialized();
  return _translationKeys;
}

bool Localization::IsValid() {
  EnsureInitialized();
  return _set != nullptr;
}

const LocalizationSet* Localization::Set() {
  EnsureInitialized();
  return _set.get();
}

void Localization::SetLanguage(const std::string& langCode) {
  EnsureInitialized();
  std::string code = ToUpperAscii(langCode);
  // Without a set there is nothing to check against, so the code is taken as given.
  if (_set && !_set->HasLanguage(code)) {
    engine::Log::Error(LocalizationLanguageCode::NoRegistryMessage(langCode));
    code = LocalizationLanguageCode::englishLanguageCode;
  }
  _languageCode = code;
  TranslateAll();
}

void Localization::TranslateAll() {
  EnsureInitialized();
  if (engine::World* world = engine::World::Current()) {
    // The empty code makes each component ask for the current language.
    for (Translator* translator : world->FindObjectsOfType<Translator>()) translator->Translate({});
    for (FormattedTranslator* translator : world->FindObjectsOfType<FormattedTranslator>())
      translator->Translate({});
  }
  // Raised after the labels have their new texts, and also when there is no world.
  languageChanged.Raise();
}

// Estimates width without a font by weighing letters: "Will" gives 4 + 1 + 1 + 1 = 7, while "Menu"
// gives 4 + 2 + 2 + 2 = 10.
int Localization::GetRoughLength(std::string_view word) {
  int length = 0;
  for (const unsigned char c : word) {
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them makes a two-byte letter such
    // as "é" count once, as 2.
    if ((c & 0xC0) == 0x80) continue;  // inside a multi-byte character
    if (c == 'M' || c == 'W' || c == 'm' || c == 'w')
      length += 4;
    else if (c == 'I' || c == 'i' || c == 'l')
      length += 1;
    else
      length += 2;
  }
  return length;
}

std::string Localization::GetLongestString(const std::string& key) {
  EnsureInitialized();
  if (!_set) return {};
  std::string longest;
  int longestLength = -1;
  for (const auto& [code, registry] : _set->Languages()) {
    const auto it = registry.translations.find(key);
    if (it == registry.translations.end()) continue;
    const int length = GetRoughLength(it->second);
    // The strict comparison keeps the earliest column when two texts are equally long.
    if (length > longestLength) {
      longest = it->second;
      longestLength = length;
    }
  }
  return longest;
}

// Empties the set but leaves it in place and initialized_ true, so later lookups find no registry
// and give the empty text instead of loading the sheet again.
void Localization::Dispose() {
  if (_set) _set->Dispose();
  LocalizationIO::Unload();
}

void Localization::Reset() {
  LocalizationIO::Unload();
  // Without this the next first use would subscribe a second time under the same owner.
  LocalizationIO::sheetChanged.UnsubscribeOwner(&initialized_);
  initialized_ = false;
  longestStringMode_ = false;
  forcedLanguage.clear();
  _languageCode = LocalizationLanguageCode::englishLanguageCode;
  _languageCodes.clear();
  _translationKeys.clear();
  _set.reset();
}

}  // namespace shell
