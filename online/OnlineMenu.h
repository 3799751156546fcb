#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "online/BaseOnlineMenu.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace online {

class BetToggle;
class StatsVisual;

// The public tab: the free cash, a stake button per tier (each starts the public
// search) and the rating badge.
class OnlineMenu : public BaseOnlineMenu {
 public:
  // A development aid: the cash button adds this much.
  static constexpr long long AddMoneyAmount = 100000;

  std::vector<engine::Ref<BetToggle>> betToggles;
  engine::Ref<engine::Label> freeMoneyAmount;
  engine::Ref<engine::Button> addMoneyBtn;
  engine::Ref<StatsVisual> statsVisual;

  void Init() override;
  void OnClickBet(BetToggle& bet);
  void AddMoney();
  void UpdateFreeMoneyAmount();

  void OnEnable() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace online
