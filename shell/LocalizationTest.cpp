/*
 * Switches language on demand; the forced code must be set before TranslateAll runs.
 */
#include "shell/LocalizationTest.h"

#include "shell/Localization.h"

namespace shell {

void LocalizationTest::SwitchLanguage(const std::string& languageCode) {
  Localization::forcedLanguage = languageCode;
  Localization::TranslateAll();
}

}  // namespace shell
