#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/RaceSettings.h"

namespace engine {
class Button;
class Transform;
class World;
}  // namespace engine

namespace progression::Tessivar {

class RaceRewardGroup;

// The race's reward screen: one line per reward type of the player's rank,
// and the claim button that grants them and resets the race. Coins go to
// the wallet's coins and Shuffle to the wallet's shuffle boosters; Swap and
// Rainbow have no counterpart in this game, get no line and grant nothing.
class RaceRewardsScreeen : public engine::Component {
 public:
  static constexpr const char* BlockName = "RaceRewards";
  static constexpr float ShrinkSeconds = 0.5f;

  std::vector<engine::Ref<RaceRewardGroup>> rewardGroups;
  Rewardlist rewardsToGive;
  engine::Ref<engine::Button> claimButton;

  static RaceRewardsScreeen& Build(engine::World& world, engine::Transform& parent);

  void Show(const Rewardlist& rewards);
  void OnClaim();
  // What a reward puts in the wallet; false for a type the wallet has no place for.
  static bool Grant(const RewardGroup& reward);

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Wire();

  bool _claimed = false;
};

}  // namespace progression::Tessivar
