/*
 * Fetches the text of one key from Localization and puts it on the label.
 */
#include "shell/localisation/Translator.h"

#include "shell/localisation/Localization.h"

namespace shell {

void Translator::Translate(const std::string& language) {
  SetLabelText(Localization::GetTranslation(key, language, false));
}

}  // namespace shell
