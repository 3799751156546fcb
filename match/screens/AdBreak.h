#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class CloneMap;
class Image;
class Transform;
class World;
}  // namespace engine

namespace match {

// The short countdown before the in-match interstitial:
//   shown, transparent, countdown full -> fades in (0.3 s) ->
//   the countdown drains (2 s) -> hidden -> onClose
class AdBreak : public engine::Component {
 public:
  static constexpr float FadeInSeconds = 0.3f;
  static constexpr float CountdownSeconds = 2.0f;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> fill;

  // The overlay over the whole screen under `parent`, hidden.
  static AdBreak& Build(engine::World& world, engine::Transform& parent);

  // A break already running starts over; its own onClose is dropped.
  void Show(std::function<void()> onClose);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Close();

  std::function<void()> _onClose;
};

}  // namespace match
