#pragma once

#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "match/results/RetryBaseButton.h"

namespace engine {
class Transform;
}

namespace match {

// The retry-level offer: rises higher up the screen, with a heart that pulses
// while the offer is up.
class RetryLevelButton : public RetryBaseButton {
 public:
  static constexpr float PulseSeconds = 0.45f;

  engine::Ref<engine::Transform> heart;
  std::function<void()> OnHide;

  float YPosDown() const override { return -2700; }
  float YPosCenter() const override { return -623; }
  std::string RvTag() const override { return "RETRY_LEVEL_RV"; }
  void Hide() override;
  void UpdateButton(std::function<void()> action) override;

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace match
