#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class CloneMap;
}  // namespace engine

namespace online {

// A tab or window of the matchmaking screen: it fades in when shown and fades out,
// then switches off, when hidden.
class BaseOnlineMenu : public engine::Component {
 public:
  static constexpr float FadeSeconds = 0.1f;

  engine::Ref<engine::CanvasGroup> canvasGroup;

  virtual void Init() = 0;
  virtual void Show();
  virtual void Hide();

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace online
