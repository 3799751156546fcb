#pragma once

#include <string_view>
#include <vector>

#include "base/Result.h"

namespace progression {

// The challenge list's arithmetic: challenge id (1-based) opens once the
// player's level passes 3 x id; each holds up to three stars.
struct ChallengeRules {
  static constexpr int MaxStars = 3;
  static constexpr int LevelsPerChallenge = 3;

  static bool IsOpened(int challengeId, int playerLevel) {
    return challengeId * LevelsPerChallenge < playerLevel;
  }
  static int OpensAfterLevel(int challengeId) { return challengeId * LevelsPerChallenge; }
  // Stars of challenges 1..count over count x 3; 0 for no challenges at all.
  static float CompletionPart(const std::vector<int>& stars);
  // The open button's fill: 0.02 below nothing, 0.02 + 0.98 x min(c, 1) otherwise.
  static float ButtonFill(float completion);
};

// How many challenges there are, from assets/challenges.json:
//   {"challengesCnt": 10}
struct ChallengeSettings {
  static constexpr const char* ResourceName = "challenges.json";
  static constexpr int MaxChallenges = 1000;

  int ChallengesCnt = 10;

  static base::Result<ChallengeSettings> Parse(std::string_view json);
};

}  // namespace progression
