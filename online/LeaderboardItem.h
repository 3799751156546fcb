#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
class Label;
}  // namespace engine

namespace platform {
struct LeaderboardScore;
}

namespace online {

// One row of the online leaderboard panel: the score, and where the row has them, the
// player's name and rank.
class LeaderboardItem : public engine::Component {
 public:
  engine::Ref<engine::Label> scoreText;
  engine::Ref<engine::Label> nameText;  // optional
  engine::Ref<engine::Label> rankText;  // optional

  void SetValues(const platform::LeaderboardScore& score);
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace online
