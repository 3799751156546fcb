/*
 * Holds a line of UTF-8 text and edits it while focused. Typing and Backspace build a new string
 * and hand it to Set, which cleans it, updates the text component and placeholder, stores it and
 * notifies. A click gives focus; a line break or disabling the field takes it away and fires
 * onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

namespace engine {
namespace {

// UTF-8 continuation bytes have the top bits 10: in "é" (C3 A9), A9 masked with C0 gives 80.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void InputField::SetText(const std::string& text) { Set(text, true); }

void InputField::SetTextWithoutNotify(const std::string& text) { Set(text, false); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  // Cuts text that is over the new limit, and notifies if that changed it.
  Set(text_, true);
}

std::string InputField::Clean(const std::string& text) const {
  std::string out;
  int codePoints = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') continue;
    if (!IsContinuation(c)) {
      // Tested only where a character begins, so the last one allowed keeps all its bytes. A limit
      // of 0 means none.
      if (characterLimit_ > 0 && codePoints == characterLimit_) break;
      ++codePoints;
    }
    out += c;
  }
  return out;
}

void InputField::Set(const std::string& text, bool notify) {
  std::string cleaned = Clean(text);
  if (textComponent) textComponent->SetText(cleaned);
  if (placeholder) placeholder->SetEnabled(cleaned.empty());
  if (cleaned == text_) return;
  text_ = std::move(cleaned);
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that deactivates the field again does not fire
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Type(const std::string& typed) {
  if (!focused_ || typed.empty()) return;
  std::size_t i = 0;
  // Focus is checked for each character, since a listener may take it away midway.
  while (i < typed.size() && focused_) {
    const char c = typed[i];
    if (c == '\n' || c == '\r') {
      DeactivateInputField();
      return;
    }
    if (c == '\b') {
      Backspace();
      ++i;
      continue;
    }
    // One whole character at a time, so listeners never see half of one.
    std::size_t end = i + 1;
    while (end < typed.size() && IsContinuation(typed[end])) ++end;
    SetText(text_ + typed.substr(i, end - i));
    i = end;
  }
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  std::string shorter = text_;
  while (!shorter.empty() && IsContinuation(shorter.back())) shorter.pop_back();
  // The loop took the continuation bytes; this removes the character's first byte.
  if (!shorter.empty()) shorter.pop_back();
  SetText(shorter);
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace engine
