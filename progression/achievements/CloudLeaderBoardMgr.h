#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace platform {
struct LeaderboardScore;
}

namespace progression {

// The platform's level leaderboard: the win flow reports the player's level
// to it, and the manager reads it when it starts.
class CloudLeaderBoardMgr : public engine::Component {
 public:
  static constexpr const char* LevelLeaderboard = "LevelLeaderboard";
  static constexpr const char* BoardLeaderboard = "BoardLeaderboard";

  // What the win of a bot match reports: the level as the player's score.
  static void SubmitLevel(int level);

  // The scores arrive here; nothing in the game shows them yet.
  void SaveScore(const std::vector<platform::LeaderboardScore>& scores);

  void Start() override;
};

}  // namespace progression
