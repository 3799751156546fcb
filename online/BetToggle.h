#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "online/StakeTier.h"

namespace engine {
class Button;
class CanvasGroup;
class CloneMap;
class GameObject;
class Label;
}  // namespace engine

namespace online {

// One stake button: its bet and what it wins, or, without the cash for it, greyed
// with what the player needs.
class BetToggle : public engine::Component {
 public:
  online::StakeTier StakeTier = StakeTier::K1;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::GameObject> canBetRoot;
  engine::Ref<engine::GameObject> noMoneyRoot;
  engine::Ref<engine::Label> betText;
  engine::Ref<engine::Label> winText;
  engine::Ref<engine::Label> noMoneyText;
  engine::Event<BetToggle&> OnClickBet;

  static std::int64_t FreeCash();

  void UpdateState() { SetDefault(); }
  void SetDefault();
  void SetStake();
  std::int64_t Stake() const { return static_cast<std::int64_t>(StakeTier); }

  void Awake() override;
  void OnEnable() override { UpdateState(); }
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace online
