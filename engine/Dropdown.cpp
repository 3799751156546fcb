/*
 * Keeps the option list, chosen index and caption in step. Setters and picks go through Set, which
 * clamps, updates the caption and then notifies.
 */
#include "engine/Dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  // The first options select index 0 without raising the event.
  if (value_ < 0 && !options_.empty()) value_ = 0;
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = -1;
  expanded_ = false;
  RefreshShownValue();
}

void Dropdown::SetValue(int index) { Set(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
  // Clamping needs at least one option, as the upper bound would otherwise be -1.
  if (options_.empty()) return;
  // With three options, 7 becomes 2 and -4 becomes 0.
  index = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  const bool changed = index != value_;
  value_ = index;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::Select(int index) {
  SetValue(index);
  Hide();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  captionText->SetText(value_ >= 0 ? options_[static_cast<std::size_t>(value_)] : std::string());
}

void Dropdown::Show() {
  if (IsInteractable() && !options_.empty()) expanded_ = true;
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (expanded_) {
    Hide();
  } else {
    Show();
  }
}

}  // namespace engine
