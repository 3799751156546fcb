#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/RaceSettings.h"

namespace engine {
class Label;
}

namespace progression::Tessivar {

// One line of the race's reward screen: a reward type and its amount.
class RaceRewardGroup : public engine::Component {
 public:
  RewardType rewardType = RewardType::Coins;
  engine::Ref<engine::Label> rewardValue;

  // "+" and the amount.
  void Fill(int amount);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression::Tessivar
