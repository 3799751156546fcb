#include "online/LeaderboardItem.h"

#include <string>

#include "engine/scene/CloneMap.h"
#include "engine/ui/Label.h"
#include "platform/GameServices.h"

namespace online {

// Each row names the player whose score it shows (never the signed-in player on every row).
void LeaderboardItem::SetValues(const platform::LeaderboardScore& score) {
  if (nameText) nameText->SetText(score.userName);
  if (rankText) rankText->SetText(std::to_string(score.rank));
  if (scoreText) scoreText->SetText(std::to_string(score.value));
}

void LeaderboardItem::RemapReferences(const engine::CloneMap& map) {
  map.Remap(scoreText);
  map.Remap(nameText);
  map.Remap(rankText);
}

}  // namespace online
