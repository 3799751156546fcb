#include "shell/Translator.h"

#include "shell/Localization.h"

#include "engine/Label.h"

namespace shell {

void Translator::Start() {
    if (_atStart) Translate({});
}

void Translator::OnEnable() {
    if (_onEnable) Translate({});
}

void Translator::Translate(const std::string& language) { SetLabelText(Localization::GetTranslation(key, language, false)); }

engine::Label* Translator::TextMesh() {
    if (!_textMesh) _textMesh = GetComponent<engine::Label>();
    return _textMesh.Get();
}

void Translator::SetLabelText(const std::string& text) {
    text_ = text;
    if (engine::Label* label = TextMesh()) label->SetText(text);
}

void Translator::UpdateRightToLeft() {
    engine::Label* label = TextMesh();
    if (!label) return;
    const bool rightToLeft = Localization::IsRightToLeftLanguage();
    label->alignment = rightToLeft ? engine::TextAlignment::MiddleRight : engine::TextAlignment::MiddleLeft;
    label->rightToLeft = rightToLeft;
}

}  // namespace shell
