#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace engine {

// A choice among text options. A click opens the list (the front end shows the options);
// picking one with Select closes it. `captionText` shows the chosen option.
class Dropdown final : public Selectable {
 public:
  UiEvent<int> onValueChanged;
  Ref<Label> captionText;

  const std::vector<std::string>& options() const { return options_; }
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions();
  // The chosen index, -1 without options.
  int value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void Select(int index);  // chooses and closes the list
  void RefreshShownValue();

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide() { expanded_ = false; }

  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override { Hide(); }

 private:
  void Set(int index, bool notify);

  std::vector<std::string> options_;
  int value_ = -1;
  bool expanded_ = false;
};

}  // namespace engine
