#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Canvas;
class CloneMap;
class RectTransform;
}  // namespace engine

namespace match {

// Covers the screen with a panel that grows from nothing to the canvas's
// full height, then calls back. When it first wakes on a retried match it
// uncovers the screen instead. States: idle (panel off), covering, uncovering.
//
// The retry flag belongs to the bot match, which reads it for its search
// screen and clears it once that screen is done: the window only reads it, so
// the order in which the two are made does not matter.
class UIFadeWindow : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> topPanel;
  engine::Ref<engine::Canvas> canvasScaler;  // found on the object or above it
  float time = 0.5f;
  engine::Tween tweener;

  // Covers the screen after a pause of two wipes, then runs onClose when given.
  void Open(std::function<void()> onClose);

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  float FullHeight() const;
};

}  // namespace match
