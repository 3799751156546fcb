#pragma once

#include "engine/scene/Component.h"

namespace match {

// A result-screen button: when its object first becomes active it answers the
// button on the same object with HandleClick.
class ScreenButton : public engine::Component {
 public:
  virtual void HandleClick() = 0;

  void Awake() override;
  void OnDestroy() override;

 protected:
  ScreenButton() = default;
  ScreenButton(const ScreenButton&) = default;
};

}  // namespace match
