#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
class Image;
}  // namespace engine

namespace online {

// The countdown panel of a pause: shown, its fill drains from full to empty in
// `Seconds`, then the panel hides itself. Showing it again starts the drain afresh.
class PauseTimer : public engine::Component {
 public:
  static constexpr float Seconds = 10.0f;

  engine::Ref<engine::Image> slider;

  void Show(bool isPaused);

  void OnDestroy() override { KillFill(); }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void KillFill();
};

}  // namespace online
