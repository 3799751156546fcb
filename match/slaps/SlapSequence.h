#pragma once

#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "match/slaps/SlapGeometry.h"
#include "match/slaps/SlapPlan.h"

namespace match {

class Player;
class PlayerAvatar;

// One seat's right hand slapping the other seat's figure, as its plan says:
//   approach (hand to the pre-slap point, camera to its slap pose) -> the
//   callback -> pause -> wind-up -> hits -> the finale -> return (hand, body
//   and, for the in-game slaps, camera back to where they started; set
//   exactly at the end) -> a pause and the unshake, for a shaking finale.
// Each phase of d seconds poses at t = 0 on its first frame and at
// t += frame time / d on each later one while t < 1; the frame on which t
// reaches 1 runs the phase's end and poses the next phase's start. Within a
// hit the face reacts once t passes 0.1 and the slap sounds once it passes
// 0.3 (a frame long enough to skip a hit still gets both).
// Everything it moves is taken at its start, when the routine first runs.
class SlapSequence {
 public:
  using Action = std::function<void()>;

  SlapSequence(Player& slapper, Player& opponent, SlapPlan plan, Action onSlap = {});

  // The whole sequence; the routine keeps the sequence for its life.
  static engine::Routine Run(SlapSequence sequence);
  // The seat's figure sits on the player's side of the table (z below 0).
  static bool OnPlayerSide(const Player& seat);

 private:
  engine::Routine Play();
  engine::Routine Phase(float duration, std::function<void(float)> pose);
  engine::Routine Hit(int index);
  void Capture();
  void HitPose(int index, float t);
  void React(int index);
  void Sound();
  void Finale();
  void ReturnPose(float t);
  void Rest();

  void PlaceHand(engine::Vector3 position, engine::Quaternion rotation) const;
  void TurnBody(engine::Quaternion rotation) const;
  PlayerAvatar* Target() const;
  bool LastHitForward() const { return plan_.leftReactions.size() % 2 == 1; }

  engine::Ref<Player> slapper_;
  engine::Ref<Player> opponent_;
  SlapPlan plan_;
  Action onSlap_;

  engine::Ref<engine::Transform> hand_;
  engine::Ref<engine::Transform> body_;
  engine::Ref<engine::Transform> camera_;
  SlapGeometry geometry_;
  engine::Vector3 handRest_;
  engine::Quaternion handRestRotation_;
  engine::Quaternion bodyStart_;
  engine::Vector3 cameraStart_;
  engine::Quaternion cameraStartRotation_;
  engine::Vector3 cameraSlap_;
  engine::Quaternion cameraSlapRotation_;
  bool reacted_ = false;
  bool sounded_ = false;
};

}  // namespace match
