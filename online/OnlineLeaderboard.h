#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class CloneMap;
}  // namespace engine

namespace platform {
struct LeaderboardScore;
}

namespace online {

class LeaderboardItem;

// A top-three panel of the matchmaking screen, transparent until scores are given: the
// best three scores in its rows (a row without a score hidden), and the player's own
// score in a row of its own when it ranks below the three. Nothing asks the leaderboard
// service for scores yet (UpdateScores is empty), so the panel stays empty.
class OnlineLeaderboard : public engine::Component {
 public:
  static constexpr int TopRows = 3;
  static constexpr float FadeSeconds = 0.1f;

  std::vector<engine::Ref<LeaderboardItem>> leaderboardItems;
  engine::Ref<LeaderboardItem> myScoreItem;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // `scores` best first, ranked from 1, as the leaderboard service gives them.
  void Updateboard(const std::vector<platform::LeaderboardScore>& scores);
  void UpdateScores() {}

  void OnEnable() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace online
