#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace progression {

// What a daily task asks for. The numbers are the saved and reported codes.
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

// The bigger rewards a task may carry.
enum class CrownType : std::int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// One task of the list.
struct DailyRewardItem {
  DailyRewardItemToPassType ItemToPass = DailyRewardItemToPassType::Chess;
  int ItemToCompleteDailyTaskAmount = 1;
  CrownType crownType = CrownType::None;
};

// The repeating list of daily tasks, from assets/daily-rewards.json:
//   {"tasks": [{"kind": "Chess", "amount": 1, "crown": "None"}, ...]}
// At least one task; every amount from 1; kinds and crowns by their names.
// Errors name the file and the field.
struct DailyRewardsSO {
  static constexpr const char* ResourceName = "daily-rewards.json";
  static constexpr int MaxAmount = 1'000'000;
  static constexpr std::size_t MaxTasks = 366;

  std::vector<DailyRewardItem> DailyRewardItems;

  static base::Result<DailyRewardsSO> Parse(std::string_view json);
  static DailyRewardsSO Defaults();
  int Count() const { return static_cast<int>(DailyRewardItems.size()); }
  // Task number `day` (1-based) is item (day - 1) mod n, for any day.
  const DailyRewardItem& GetItemByDay(int day) const;
  DailyRewardItemToPassType GetCurrentDayItemType(int day) const { return GetItemByDay(day).ItemToPass; }
  int GetTotalItemsToComplete(int day) const { return GetItemByDay(day).ItemToCompleteDailyTaskAmount; }
};

const char* DailyTaskKindName(DailyRewardItemToPassType kind);
const char* CrownName(CrownType crown);

}  // namespace progression
