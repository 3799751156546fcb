/*
 * Reports the player's level to the platform's level leaderboard and loads that board in Start.
 * SubmitLevel needs no instance, while the load's callback holds a Ref and drops an answer that
 * outlives the component.
 */
#include "progression/achievements/CloudLeaderBoardMgr.h"

#include "engine/scene/Ref.h"
#include "platform/GameServices.h"

namespace progression {

void CloudLeaderBoardMgr::SubmitLevel(int level) {
  platform::GameServices::Instance().ReportScore(LevelLeaderboard, level);
}

void CloudLeaderBoardMgr::SaveScore(const std::vector<platform::LeaderboardScore>&) {}

void CloudLeaderBoardMgr::Start() {
  const engine::Ref<CloudLeaderBoardMgr> self(this);
  platform::GameServices::Instance().LoadScores(
      LevelLeaderboard, [self](const std::vector<platform::LeaderboardScore>& scores) {
        if (self) self->SaveScore(scores);
      });
}

}  // namespace progression
