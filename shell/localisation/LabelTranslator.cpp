/*
 * Gives translating components their triggers and their label: Start and OnEnable call the derived
 * Translate when their switch is set, with an empty code for the current language, and the derived
 * class hands its text back through SetLabelText.
 */
#include "shell/localisation/LabelTranslator.h"

#include "shell/localisation/Localization.h"

#include "engine/ui/Label.h"

namespace shell {

void LabelTranslator::Start() {
  if (_atStart) Translate({});
}

void LabelTranslator::OnEnable() {
  if (_onEnable) Translate({});
}

engine::Label* LabelTranslator::TextMesh() {
  // Looked up at first need and then kept; while no label is found, each call looks again.
  if (!_textMesh) _textMesh = GetComponent<engine::Label>();
  return _textMesh.Get();
}

void LabelTranslator::SetLabelText(const std::string& text) {
  // Stored even when there is no label, so Text() still gives the last text.
  text_ = text;
  if (engine::Label* label = TextMesh()) label->SetText(text);
}

void LabelTranslator::UpdateRightToLeft() {
  engine::Label* label = TextMesh();
  if (!label) return;
  const bool rightToLeft = Localization::IsRightToLeftLanguage();
  label->alignment = rightToLeft ? engine::TextAlignment::MiddleRight : engine::TextAlignment::MiddleLeft;
  label->rightToLeft = rightToLeft;
}

}  // namespace shell
