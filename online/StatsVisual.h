#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "online/RatingState.h"

namespace engine {
class CloneMap;
class Image;
class Label;
}  // namespace engine

namespace online {

class OnlineStrike;

// The rating badge: the rank's frame, piece and stone, the level's back, the rank's
// name and how full the current level is, and the win-streak tag. A result is shown
// point by point: each step fills the bar, a level reached fills it up and pops the
// badge into the new level, a level lost within the rank drains it. A rank lost is
// shown at once.
//
// Steps of a transition (one routine, a new Apply stops the running one):
//   1. rank down, or nothing changed: the end state at once
//   2. every total between the two, towards the end, each waited for:
//      level up | level down | a point
class StatsVisual : public engine::Component {
 public:
  engine::Ref<engine::Image> frameImg;
  engine::Ref<engine::Image> chessImg;
  engine::Ref<engine::Image> backImg;
  engine::Ref<engine::Image> stoneImg;
  engine::Ref<engine::Image> progressImg;
  engine::Ref<engine::Label> ratingText;
  engine::Ref<OnlineStrike> strike;
  // By rank, by rank, by level in rank, and by rank beyond the frames.
  std::vector<std::string> frameSprites;
  std::vector<std::string> chessSprites;
  std::vector<std::string> backSprites;
  std::vector<std::string> stoneSprites;

  // The arrow keys apply a win (up) or a loss (down) against a random opponent to the
  // saved rating and show it: a development aid that changes the real rating.
  bool debugKeys = true;

  void Apply(const RatingTransition& transition);
  void SetInstant(const RatingState& state);
  // The state whose visuals the badge shows now.
  const RatingState& Shown() const { return _shown; }
  bool IsPlaying() const { return playRoutine.running(); }

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine PlayTransition(RatingState from, RatingState to);
  engine::Routine LevelUp(RatingState state);
  engine::Routine LevelDown(RatingState state);
  engine::Routine Point(RatingState state);
  engine::Tween Fill(float from, float to, float duration);
  void ApplyVisuals(const RatingState& state);
  float CurrentFill() const;

  RatingState _shown;
  engine::Tween progressTween;
  engine::RoutineHandle playRoutine;
};

}  // namespace online
