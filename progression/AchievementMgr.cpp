#include "progression/AchievementMgr.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "shell/SceneServices.h"

namespace progression {
namespace {

constexpr std::pair<std::int64_t, const char*> NetWorthAchievements[] = {
    {1000, "Collect1000"},
    {10000, "Collect10000"},
    {100000, "Collect100000"},
    {1000000, "Collect1000000"},
    {10000000, "Collect10000000"},
    {100000000, "Collect100000000"},
    {1000000000, "Collect1000000000"},
};

}  // namespace

void AchievementMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
}

void AchievementMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

void AchievementMgr::TryUnlockTotalMoneyAchievement(std::int64_t totalMoney) {
  for (const auto& [threshold, id] : NetWorthAchievements) {
    if (threshold <= totalMoney) shell::SceneServices::UnlockAchievement(id);
  }
}

}  // namespace progression
