#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace progression {

// Turns game facts into unlocks of the platform's achievements.
class AchievementMgr : public engine::Component {
 public:
  static inline AchievementMgr* Agent = nullptr;

  void Init();
  void TryUnlockTotalMoneyAchievement(std::int64_t totalMoney);

  void OnDestroy() override;
};

}  // namespace progression
