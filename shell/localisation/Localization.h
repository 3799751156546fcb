#pragma once

#include "shell/localisation/LocalizationSet.h"

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Translates text keys into the current language from the sheet "LocData".
// The sheet and the language are chosen at the first use.
class Localization {
 public:
  static constexpr const char* _noLocalizationDatasetMessage = "No valid Localization dataset could be load.";

  // Raised after every re-translation.
  static inline engine::Event<> languageChanged;
  // When not empty, overrides the chosen language.
  static inline std::string forcedLanguage;

  // The text of `key` in `languageCode` (the current language when empty);
  // the empty text for a key the sheet lacks. Without any usable sheet the
  // key itself is shown, so screens stay readable.
  static std::string GetTranslation(const std::string& key, const std::string& languageCode = {},
                                    bool logError = false);
  static bool KeyExist(const std::string& key);

  static std::string LanguageCode();
  static bool IsRightToLeftLanguage();
  static const std::vector<std::string>& LanguageCodes();
  static const std::vector<std::string>& TranslationKeys();
  static bool IsValid();
  static const LocalizationSet* Set();

  // Does not save the choice; an unknown code falls back to "EN".
  static void SetLanguage(const std::string& langCode);
  static void TranslateAll();

  static std::string GetLongestString(const std::string& key);
  static int GetRoughLength(std::string_view word);

  // The debug component's longest-string mode (debug builds).
  static void SetLongestStringMode(bool enabled) { longestStringMode_ = enabled; }

  // Clears the set at application quit.
  static void Dispose();
  // Forgets the sheet and the language; the next use loads and chooses again.
  static void Reset();

 private:
  static void EnsureInitialized();
  static void Initialize();
  static void Mount();
  static const LanguageRegistry* Registry(const std::string& code);

  static inline bool initialized_ = false;
  static inline bool longestStringMode_ = false;
  static inline std::string _languageCode = "EN";
  static inline std::vector<std::string> _languageCodes;
  static inline std::vector<std::string> _translationKeys;
  static inline std::unique_ptr<LocalizationSet> _set;
};

}  // namespace shell
