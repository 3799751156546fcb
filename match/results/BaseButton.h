#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CloneMap;
}  // namespace engine

namespace match {

// A button that answers its own click with a light haptic pulse and the button
// sound, and carries an action that others can run through it.
class BaseButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;  // the button on the same object when left empty
  std::function<void()> callback;

  void SetInteractable(bool state);
  void SetCallback(std::function<void()> sCallback) { callback = std::move(sCallback); }
  void InvokeMethod();

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  virtual void OnClick();
};

}  // namespace match
