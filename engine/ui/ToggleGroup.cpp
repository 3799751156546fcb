/*
 * Holds the members of a toggle group and switches them through Toggle::SetIsOn, which calls back
 * into the group for its checks.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

// Repeats are ignored, as a toggle may register from both SetGroup and Awake.
void ToggleGroup::Register(Toggle& toggle) {
  for (const Ref<Toggle>& t : toggles_) {
    if (t.Get() == &toggle) return;
  }
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t.Get() == &toggle || !t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // Works on a copy, since listeners of the change events may alter the membership.
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& t : toggles) {
    if (t && t.Get() != &toggle) t->SetIsOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& t : toggles_) {
    if (t && t->isOn()) on.push_back(t.Get());
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allowed = allowSwitchOff;
  // Without this the last toggle on would refuse to go off in Toggle::Set.
  allowSwitchOff = true;
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& t : toggles) {
    if (t) t->SetIsOn(false);
  }
  allowSwitchOff = allowed;
}

}  // namespace engine
