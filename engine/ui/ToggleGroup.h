#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; with `allowSwitchOff` false, clicking the toggle
// that is on leaves it on.
class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Turns every other toggle of the group off (their change events are raised).
  void NotifyToggleOn(Toggle& toggle);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();

  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
