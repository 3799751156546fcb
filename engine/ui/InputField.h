#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A single-line text entry. A click focuses it; while focused it takes the text typed in
// each frame (Backspace deletes, Return ends the edit). Line breaks are dropped and at most
// `characterLimit` characters (UTF-8 code points; 0 for no limit) are kept.
class InputField final : public Selectable {
 public:
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  // Shows the text; `placeholder` shows while it is empty.
  Ref<Label> textComponent;
  Ref<Graphic> placeholder;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Text typed while focused; the UI system calls these with the frame's input.
  void Type(const std::string& typed);
  void Backspace();

  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override;

 private:
  void Set(const std::string& text, bool notify);
  std::string Clean(const std::string& text) const;

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine
