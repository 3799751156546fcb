/*
 * Decides which language a player starts with: the saved code, then the device's language, then
 * English. A candidate counts only if the given set has it, so the result depends on the mounted
 * sheet.
 */
#include "shell/localisation/LocalizationLanguageCode.h"

#include "platform/DeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

#include <array>
#include <utility>

namespace shell {

// Names must match exactly, letter case included. Plain "Chinese" counts as simplified, and an
// unlisted name such as "Dutch" gives "EN".
std::string LocalizationLanguageCode::DeviceLanguageCode(std::string_view systemLanguage) {
  static constexpr std::array<std::pair<std::string_view, const char*>, 15> table{{
      {"Arabic", arabicLanguageCode},
      {"Chinese", chineseSimplifiedLanguageCode},
      {"ChineseSimplified", chineseSimplifiedLanguageCode},
      {"ChineseTraditional", chineseTraditionalLanguageCode},
      {"French", frenchLanguageCode},
      {"German", germanLanguageCode},
      {"Hebrew", hebrewLanguageCode},
      {"Indonesian", indonesianLanguageCode},
      {"Italian", italianLanguageCode},
      {"Japanese", japaneseLanguageCode},
      {"Korean", koreanLanguageCode},
      {"Portuguese", portugueseLanguageCode},
      {"Russian", russianLanguageCode},
      {"Spanish", spanishLanguageCode},
      {"Thai", thaiLanguageCode},
  }};
  for (const auto& [language, code] : table) {
    if (language == systemLanguage) return code;
  }
  return englishLanguageCode;
}

std::string LocalizationLanguageCode::NoRegistryMessage(const std::string& code) {
  std::string message = _noRegistryDefaultMessage;
  // The 3 is the length of "{0}". The message text must keep that placeholder: without it find
  // gives npos and replace throws.
  return message.replace(message.find("{0}"), 3, code);
}

std::string LocalizationLanguageCode::GetLanguageCode(const LocalizationSet& set) {
  // Upper-cased because the result becomes the current code and is compared exactly elsewhere: a
  // saved "fr" is returned as "FR".
  const std::string saved = ToUpperAscii(engine::PlayerPrefs::GetString("Language"));
  if (!saved.empty() && set.HasLanguage(saved)) return saved;
  const std::string device = DeviceLanguageCode(platform::DeviceInfo::Current().systemLanguage);
  if (set.HasLanguage(device)) return device;
  engine::Log::Error(NoRegistryMessage(device));
  // English is returned without asking the set, so a sheet without an "EN" column still gets this
  // code.
  return englishLanguageCode;
}

}  // namespace shell
