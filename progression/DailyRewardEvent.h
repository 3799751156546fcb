#pragma once

#include <cstdint>

#include "engine/core/Event.h"

namespace progression {

enum class DailyRewardItemToPassType : std::int32_t {
  Level = 0,
  Chess = 1,
  Money = 2,
  AnyRing = 3,
  BrowseRing = 4,
  SilverRing = 5,
  GoldRing = 6,
  DiamondRing = 7,
  DoubleDiamondRing = 8,
  TrippleDiamondRing = 9,
  MegaRing = 10,
};

// The hub through which game code reports daily-task progress.
struct DailyRewardEvent {
  static inline engine::Event<DailyRewardItemToPassType, int> OnUpdateReward;
  static void UpdateReward(DailyRewardItemToPassType type, int amount) { OnUpdateReward.Raise(type, amount); }
};

}  // namespace progression
