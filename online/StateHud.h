#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

namespace online {

// The state popup: at most one window at a time, a copy of its template that pops
// in; a new state replaces the shown copy.
class StateHud : public engine::Component {
 public:
  enum class State { Connecting = 0, Ready = 1, Error = 2 };
  static constexpr float PopSeconds = 0.3f;

  engine::Ref<engine::GameObject> connecting;
  engine::Ref<engine::GameObject> ready;
  engine::Ref<engine::GameObject> error;
  engine::Ref<engine::GameObject> activeWindow;

  void Init() {}
  void ShowState(State state);
  void Hide();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void DestroyShown();
};

}  // namespace online
