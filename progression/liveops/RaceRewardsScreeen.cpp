#include "progression/liveops/RaceRewardsScreeen.h"

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/liveops/RaceRewardGroup.h"
#include "progression/liveops/RaceSystem.h"
#include "shell/NavBarEvents.h"
#include "shell/SceneKit.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression::Tessivar {
namespace {

using shell::SceneKit;

engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

RaceRewardGroup& Group(engine::World& world, engine::Transform& parent, const char* name, RewardType type,
                       const char* sprite, float y) {
  engine::GameObject& line = SceneKit::Panel(world, name, parent, {700, 150});
  static_cast<engine::RectTransform&>(line.transform()).SetAnchoredPosition({0, y});
  auto& group = line.AddComponent<RaceRewardGroup>();
  group.rewardType = type;
  engine::Image& icon = SceneKit::Picture(world, "Icon", line.transform(), {120, 120});
  icon.SetSprite(sprite);
  icon.raycastTarget = false;
  Rect(icon).SetAnchoredPosition({-150, 0});
  engine::Label& value = SceneKit::Text(world, "Value", line.transform(), "+0", {80, 0});
  Rect(value).SetSizeDelta({300, 110});
  value.SetFontSize(80);
  value.SetBold(true);
  value.raycastTarget = false;
  group.rewardValue = &value;
  return group;
}

}  // namespace

RaceRewardsScreeen& RaceRewardsScreeen::Build(engine::World& world, engine::Transform& parent) {
  // A dim over the whole screen: the claim is the only way on.
  engine::Image& dim = SceneKit::Picture(world, "RaceRewardsScreeen", parent, {1242, 2688});
  dim.SetColor({0, 0, 0, 0.55f});
  auto& screen = dim.gameObject().AddComponent<RaceRewardsScreeen>();
  engine::Image& back = SceneKit::Picture(world, "Card", dim.transform(), {1000, 1100});
  back.SetColor({0.24f, 0.2f, 0.5f, 0.98f});
  Rect(back).SetAnchoredPosition({0, -250});
  engine::Label& title = SceneKit::TranslatedText(world, "Title", back.transform(), "Race.rewards", {0, 400});
  Rect(title).SetSizeDelta({800, 120});
  title.SetFontSize(84);
  title.SetBold(true);
  title.raycastTarget = false;
  screen.rewardGroups.emplace_back(
      &Group(world, back.transform(), "CoinsReward", RewardType::Coins, "coin", 170));
  screen.rewardGroups.emplace_back(
      &Group(world, back.transform(), "ShuffleReward", RewardType::Shuffle, "shuffle", -10));
  screen.claimButton = &SceneKit::TranslatedButton(world, "ClaimButton", back.transform(), "Race.claim",
                                                   {0, -360}, {480, 160});
  SceneKit::Hidden(dim.gameObject());
  return screen;
}

void RaceRewardsScreeen::Awake() { Wire(); }

void RaceRewardsScreeen::Wire() {
  if (!claimButton) return;
  const engine::Ref<RaceRewardsScreeen> self(this);
  claimButton->onClick.RemoveListeners(this);
  claimButton->onClick.AddListener(
      [self] {
        if (self) self->OnClaim();
      },
      this);
}

void RaceRewardsScreeen::Show(const Rewardlist& rewards) {
  engine::Tweens::Kill(&transform());
  transform().SetLocalScale(engine::Vector3::one());
  Wire();
  if (claimButton) claimButton->SetInteractable(true);
  _claimed = false;
  rewardsToGive = rewards;
  gameObject().SetActive(true);
  for (auto& group : rewardGroups)
    if (group) group->gameObject().SetActive(false);
  for (const RewardGroup& reward : rewards.rewards) {
    for (auto& group : rewardGroups) {
      if (!group || group->rewardType != reward.rewardType) continue;
      group->gameObject().SetActive(true);
      group->Fill(reward.rewardValue);
      break;
    }
  }
}

bool RaceRewardsScreeen::Grant(const RewardGroup& reward) {
  shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get();
  if (!wallet) return false;
  switch (reward.rewardType) {
    case RewardType::Coins:
      return wallet->Add(shell::ResourceType::Coins, reward.rewardValue).ok();
    case RewardType::Shuffle:
      return wallet
          ->Add(shell::ResourceType::Booster, reward.rewardValue, shell::ResourcesMgr::ShuffleBoosterId)
          .ok();
    case RewardType::Swap:
    case RewardType::Rainbow:
      break;
  }
  engine::Log::Warning(std::string("the race reward ") + RewardTypeName(reward.rewardType) +
                           " has no counterpart in the wallet",
                       "Race");
  return false;
}

void RaceRewardsScreeen::OnClaim() {
  if (_claimed) return;
  _claimed = true;
  if (claimButton) claimButton->SetInteractable(false);
  for (const RewardGroup& reward : rewardsToGive.rewards) Grant(reward);
  shell::NavBarEvents::UnblockInput.Raise(BlockName);
  if (RaceSystem::Agent) RaceSystem::Agent->CollectedRewards();
  const engine::Ref<engine::GameObject> object(&gameObject());
  engine::DoScale(transform(), 0.0f, ShrinkSeconds).OnComplete([object] {
    if (object) object->SetActive(false);
  });
}

void RaceRewardsScreeen::RemapReferences(const engine::CloneMap& map) {
  for (auto& group : rewardGroups) map.Remap(group);
  map.Remap(claimButton);
}

}  // namespace progression::Tessivar
