#pragma once

#include "engine/core/Event.h"
#include "progression/rules/DailyTaskList.h"

namespace progression {

// The hub through which game code reports daily-task progress.
struct DailyRewardEvent {
  static inline engine::Event<DailyRewardItemToPassType, int> OnUpdateReward;
  static inline engine::Event<> OnComplete;
  static void UpdateReward(DailyRewardItemToPassType type, int amount) { OnUpdateReward.Raise(type, amount); }
  static void Complete() { OnComplete.Raise(); }
};

}  // namespace progression
