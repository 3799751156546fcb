#include "shell/Translator.h"

#include "shell/Localization.h"

namespace shell {

void Translator::Start() {
    if (_atStart) Translate({});
}

void Translator::OnEnable() {
    if (_onEnable) Translate({});
}

void Translator::Translate(const std::string& language) { SetLabelText(Localization::GetTranslation(key, language, false)); }

void Translator::SetLabelText(const std::string& text) { text_ = text; }

void Translator::UpdateRightToLeft() {}

}  // namespace shell
