#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A choice among text options. A click opens the list: a child "Dropdown List" drawn above
// everything, with one button per option ("Item 0", "Item 1"... each with a label), and a
// transparent full-screen "Blocker" behind it that closes the list when pressed. Picking
// an item (or Select) chooses it and closes the list. `captionText` shows the choice.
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

  // Height of one item of the open list; 0 uses the dropdown's own height.
  float itemHeight = 0.0f;

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();

  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override { Close(false); }

  Dropdown() = default;
  // A copy starts closed, without the original's list.
  Dropdown(const Dropdown& other);

 private:
  void Set(int index, bool notify);
  void BuildList();
  void Close(bool deactivate);

  Ref<GameObject> list_;
  Ref<GameObject> blocker_;

  std::vector<std::string> options_;
  int value_ = -1;
  bool expanded_ = false;
};

}  // namespace engine
