#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Label;
class ParticleSystem;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace platform {
struct LeaderboardScore;
}

namespace progression {

// The board's score and the player's rank on the platform's board
// leaderboard. The rank is asked for each time the label is switched on and
// fades in once the player is found on the board; a star can fly to the
// score and count it in.
class BoardScore : public engine::Component {
 public:
  engine::Ref<engine::Label> scoreTxt;
  engine::Ref<engine::Label> rankTxt;
  engine::Ref<engine::RectTransform> starRect;
  engine::Ref<engine::Transform> targetPos;
  engine::Ref<engine::ParticleSystem> starVfx;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // The score, the rank (faded out until known) and the star, under `parent`.
  static BoardScore& Build(engine::World& world, engine::Transform& parent);

  void CheckBoard(const std::vector<platform::LeaderboardScore>& scores);
  void ShowRank(int rank);
  // The star grows, waits, flies to the score and counts it in.
  void SetScore(float score);
  void UpdateScore(float score);

  void OnEnable() override;
};

}  // namespace progression
