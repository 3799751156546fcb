#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* group = group_.Get();
  // The last toggle on in a group that may not switch off stays on.
  if (!on && isOn_ && group != nullptr && !group->allowSwitchOff && notify) {
    const auto active = group->ActiveToggles();
    if (active.size() == 1 && active[0] == this) return;
  }
  if (graphic) graphic->SetEnabled(on);
  if (on == isOn_) return;
  isOn_ = on;
  if (on && group != nullptr) group->NotifyToggleOn(*this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = group;
  if (group == nullptr) return;
  group->Register(*this);
  if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

// A copy made from a template joins its group here.
void Toggle::Awake() {
  if (ToggleGroup* group = group_.Get()) group->Register(*this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
}

}  // namespace engine
