#pragma once

#include "shell/localisation/LocalizationSet.h"

#include <string>
#include <string_view>

namespace shell {

class LocalizationLanguageCode {
 public:
  static constexpr const char* englishLanguageCode = "EN";
  static constexpr const char* hebrewLanguageCode = "HE";
  static constexpr const char* arabicLanguageCode = "AR";
  static constexpr const char* chineseSimplifiedLanguageCode = "ZH-CN";
  static constexpr const char* frenchLanguageCode = "FR";
  static constexpr const char* germanLanguageCode = "DE";
  static constexpr const char* indonesianLanguageCode = "ID";
  static constexpr const char* italianLanguageCode = "IT";
  static constexpr const char* japaneseLanguageCode = "JA";
  static constexpr const char* koreanLanguageCode = "KO";
  static constexpr const char* portugueseLanguageCode = "PT";
  static constexpr const char* russianLanguageCode = "RU";
  static constexpr const char* spanishLanguageCode = "ES";
  static constexpr const char* thaiLanguageCode = "TH";
  static constexpr const char* chineseTraditionalLanguageCode = "ZH-TW";
  static constexpr const char* _noRegistryDefaultMessage =
      "{0} is not defined in the localization registry. Switching to English as default.";

  // The saved "Language" when the set has it, else the device's language
  // when the set has it, else "EN" (with an error line).
  static std::string GetLanguageCode(const LocalizationSet& set);
  // The code of a device language name ("Portuguese" -> "PT"); "EN" for any other.
  static std::string DeviceLanguageCode(std::string_view systemLanguage);
  static std::string NoRegistryMessage(const std::string& code);
};

}  // namespace shell
