#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/Player.h"
#include "match/minigames/RightArmIk.h"

namespace engine {
class Animator;
class Transform;
class World;
}  // namespace engine

namespace match {

// A prototype seat: a figure whose right arm follows a hand pivot through its
// arm IK and whose hand plays rock-paper-scissors. No match deals it a move;
// the key A, while the seat is active, starts the game.
//
// The hand's game:
//   idle       the arm in its own pose (effector weights 0)
//   entering   A: the weights rise to 1 in 0.5 s, then "Enter"
//   bobbing    the pivot strokes up and down by handRpsOffset, one stroke per
//              handMoveSpeed seconds, without end
//   sign       SetRock / SetPaper / SetScissors: the bob stops at its start,
//              the hand turns down and shows the sign; RestartHand bobs again
//   ended      EndRps: the pivot goes back to defaultHandPos; A starts anew
class NewPlayer : public Player {
 public:
  static constexpr float kEnterTime = 0.5f;
  static constexpr float kTurnTime = 0.3f;
  static constexpr float kGrabTime = 0.3f;
  static constexpr float kGrabHeight = 1.5f;

  engine::Ref<RightArmIk> fullBodyIK;
  engine::Ref<engine::Transform> handPivot;
  float handRpsOffset = 3.0f;
  float handMoveSpeed = 0.1f;
  engine::Vector3 defaultHandPos;
  engine::Vector3 handStartPos;
  engine::Ref<engine::Animator> handAnimator;

  // The seat with its figure (body, right arm on its IK, the hand with its
  // animation controller) and the hand pivot in front of it, under `parent`.
  static NewPlayer& Build(engine::World& world, engine::Transform* parent = nullptr);

  // Never completes: no match gives this seat a move.
  engine::Routine MakeMove(Action CompleteMove, Action ReverseMoves) override;

  engine::Routine StartRps();
  void EndRps();
  void StopHand();
  void Grab();
  void RestartHand();
  void MoveHand();
  void RotateHand();
  void SetRock();
  void SetPaper();
  void SetScissors();

  bool InGame() const { return _inGame; }

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void SetAnimatorBool(const char* name, bool value);
  void TurnHand(float degrees);
  void ShowSign(const char* sign);

  bool _inGame = false;
  engine::RoutineHandle _entering;
};

}  // namespace match
