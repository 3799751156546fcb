/*
 * Sets the forced language and retranslates all labels; an empty code lifts the override.
 */
#include "shell/localisation/LocalizationTest.h"

#include "shell/localisation/Localization.h"

namespace shell {

void LocalizationTest::SwitchLanguage(const std::string& languageCode) {
  Localization::forcedLanguage = languageCode;
  Localization::TranslateAll();
}

}  // namespace shell
