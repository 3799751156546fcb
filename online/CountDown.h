#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
class Label;
}  // namespace engine

namespace online {

// A number countdown: each number shows at full size and colour, grows to twice its size
// and fades out over one second, then the next one down shows; after 1, nothing.
// Switching the object on starts it from `seconds`.
class CountDown : public engine::Component {
 public:
  static constexpr float StepSeconds = 1.0f;
  static constexpr float GrownScale = 2.0f;

  int seconds = 3;
  // The number's label; the object's own when none is set.
  engine::Ref<engine::Label> counter;

  void StartCountdown();
  // The number on show (the last one stays, faded out, once the count is over).
  int Shown() const { return _shown; }

  void OnEnable() override;
  void OnDestroy() override { KillTweens(); }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ShowNumber(int number);
  void KillTweens();

  int _shown = 0;
};

}  // namespace online
