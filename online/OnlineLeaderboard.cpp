/*
 * Fills a fixed set of leaderboard rows from a score list and fades the panel in, with a separate
 * row for the local player when ranked below them.
 */
#include "online/OnlineLeaderboard.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "online/LeaderboardItem.h"
#include "platform/GameServices.h"

namespace online {

void OnlineLeaderboard::OnEnable() {
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

void OnlineLeaderboard::Updateboard(const std::vector<platform::LeaderboardScore>& scores) {
  if (canvasGroup) engine::DoFade(*canvasGroup, 1, FadeSeconds);
  // Bounded by both the row limit and the rows assigned in the scene. With two scores and three
  // rows, the third row is hidden.
  for (std::size_t row = 0; row < static_cast<std::size_t>(TopRows) && row < leaderboardItems.size(); ++row) {
    LeaderboardItem* item = leaderboardItems[row].Get();
    if (item == nullptr) continue;
    const bool filled = row < scores.size();
    item->gameObject().SetActive(filled);
    if (filled) item->SetValues(scores[row]);
  }
  if (!myScoreItem) return;
  const std::string& me = platform::GameServices::Instance().UserId();
  // Rank 3 already has a place in the top rows, so the separate row is filled from rank 4 on.
  for (const platform::LeaderboardScore& score : scores)
    if (score.userId == me && score.rank > TopRows) myScoreItem->SetValues(score);
}

void OnlineLeaderboard::RemapReferences(const engine::CloneMap& map) {
  for (auto& item : leaderboardItems) map.Remap(item);
  map.Remap(myScoreItem);
  map.Remap(canvasGroup);
}

}  // namespace online
