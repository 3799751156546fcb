#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::debugger {

// One widget of a debug screen. The menu's front end draws these; tests press
// and type into them directly.
struct Widget {
  enum class Kind { Label, LabelPair, Button, ButtonWithInput, Toggle, Checkbox, Space };

  Kind kind = Kind::Label;
  std::string label;
  std::string value;  // shown value: the pair's value or the input's text
  std::string placeholder;
  bool warning = false;
  bool ticked = false;
  float height = 0;
  std::function<std::string()> refreshText;
  std::function<bool()> refreshTicked;
  std::function<void()> onPress;
  std::function<void(const std::string&)> onSubmit;
  std::function<void(bool)> onToggle;

  void Refresh();
};

// The widgets of one debug screen, in the order they were added.
class Screen {
 public:
  void Label(std::string text);
  void Label(std::string text, std::string value);
  void Label(std::string label, std::function<std::string()> value, bool warning);
  void Button(std::string label, std::function<void()> callback);
  void ButtonWithInput(std::string label, std::string placeholderText,
                       std::function<void(const std::string&)> callback,
                       std::function<std::string()> refreshFunc);
  void Toggle(std::string label, bool value, std::function<void(bool)> callback,
              std::function<bool()> refreshFunc);
  void CheckboxButton(std::string label, std::function<void(bool)> callback);
  void RefreshWidgets();

  void AddSpace(float height);
  const std::vector<Widget>& Widgets() const { return widgets; }

  // Drive the widgets as the player would; false when no such widget exists.
  bool Press(std::string_view label);
  bool Submit(std::string_view label, const std::string& text);
  bool SetTicked(std::string_view label, bool ticked);
  const Widget* Find(std::string_view label) const;

 private:
  Widget* FindMutable(std::string_view label);
  Widget& Add(Widget widget);

  std::vector<Widget> widgets;
};

}  // namespace platform::debugger
