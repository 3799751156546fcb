#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace progression {

// What a race prize is paid in. Swap and Rainbow have no counterpart in this
// game's wallet.
enum class RewardType : std::int32_t { Coins = 0, Swap = 1, Rainbow = 2, Shuffle = 3 };

struct RewardGroup {
  RewardType rewardType = RewardType::Coins;
  int rewardValue = 0;
};

// The prizes of one final rank.
struct Rewardlist {
  std::vector<RewardGroup> rewards;
};

// The race as the designers tune it, from assets/race.json:
//   {"participantsCount": 5, "targetPoints": 100, "rubberbandingEffect": 10,
//    "rewards": [{"rewards": [{"type": "Coins", "value": 300}, ...]}, ... one per rank]}
// There must be exactly one reward list per participant (index = final rank),
// so whatever rank the player ends on has its prizes. Errors name the file and the field.
struct RaceSettings {
  static constexpr const char* ResourceName = "race.json";
  static constexpr int MinParticipants = 2;
  static constexpr int MaxParticipants = 20;
  static constexpr int MaxTarget = 100'000;
  static constexpr int MaxRubberbanding = 1000;
  static constexpr int MaxRewardValue = 1'000'000;

  int _participantsCount = 5;
  int _targetPoints = 100;
  int _rubberbandingEffect = 10;
  std::vector<Rewardlist> _rewards;

  static base::Result<RaceSettings> Parse(std::string_view json);
  static RaceSettings Defaults();
};

const char* RewardTypeName(RewardType type);

}  // namespace progression
