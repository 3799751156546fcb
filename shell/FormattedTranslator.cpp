/*
 * Looks up a translation for each key, puts them into the format text and shows the result on the
 * label of the same object. Start and OnEnable do this by their flags, and Translate may also be
 * called directly with a language.
 */
#include "shell/FormattedTranslator.h"

#include "shell/Localization.h"

#include "engine/Label.h"

#include "engine/Culture.h"
#include "engine/FormatArg.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace shell {

void FormattedTranslator::Start() {
    if (_atStart) Translate({});
}

void FormattedTranslator::OnEnable() {
    if (_onEnable) Translate({});
}

void FormattedTranslator::Translate(const std::string& language) {
    std::vector<engine::FormatArg> args;
    for (const auto& key : keys) args.emplace_back(Localization::GetTranslation(key, language, false));
    auto text = engine::TextFormat::TryFormat(engine::Culture::Current(), _formatedString, args);
    if (!text) {
        engine::Log::Error("\"" + _formatedString + "\" on " + name() + ": " + text.error().message, "FormattedTranslator");
        return;
    }
    SetLabelText(text.value());
}

engine::Label* FormattedTranslator::TextMesh() {
    // Looked up on first need and kept; while none is found, each call looks again.
    if (!_textMesh) _textMesh = GetComponent<engine::Label>();
    return _textMesh.Get();
}

void FormattedTranslator::SetLabelText(const std::string& text) {
    // Kept even without a label, so Text() still returns the last good result.
    text_ = text;
    if (engine::Label* label = TextMesh()) label->SetText(text);
}

// Translate does not call this, so a change of language needs both.
void FormattedTranslator::UpdateRightToLeft() {
    engine::Label* label = TextMesh();
    if (!label) return;
    const bool rightToLeft = Localization::IsRightToLeftLanguage();
    label->alignment = rightToLeft ? engine::TextAlignment::MiddleRight : engine::TextAlignment::MiddleLeft;
    label->rightToLeft = rightToLeft;
}

}  // namespace shell
