#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
class Label;
}  // namespace engine

namespace match {

// The win screen: the won amount counts up in dollars ("12,500$") from 1,
// over 1 s after a 0.5 s pause. Amounts are 64-bit all the way to the label.
class WinScreen : public engine::Component {
 public:
  static constexpr float CountDelay = 0.5f;
  static constexpr float CountSeconds = 1.0f;

  engine::Ref<engine::Label> scoreText;

  virtual void Show(std::int64_t score);
  virtual void StartDollarCounterWithDoCounter(std::int64_t score, std::function<void()> onComplete);

  // "1,234,567$": thousands separated as everywhere, whatever the player's language.
  static std::string Dollars(std::int64_t amount);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace match
