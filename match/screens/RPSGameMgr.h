#pragma once

#include <functional>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class CloneMap;
class Transform;
class World;
}  // namespace engine

namespace match {

class Player;
class PlayerRightHand;
class RPSActionTextContainer;
class RPSContainer;

// The rock-paper-scissors game for the first move, played by the two seats'
// right hands. Against the bot the winner is fixed beforehand; the player's
// pick only decides which signs are shown. Steps of one game (game time, run
// at time scale 2):
//   shown, banner "winner goes first" -> 1 s -> fists, hands down (0.3 s) ->
//   1 throw at level 1, else 1 or 2 -> each throw: the panel slides in; the
//   hands pump (up 0.42 s, down 0.28 s) until a pick has been made and one
//   more pump has run; the last down comes with the reveal ->
//   a throw before the last: a draw, both hands show the pick, 2 s ->
//   the last: the fixed winner's reveal, 2 s -> banner off, hands open and
//   back (0.3 s) -> time scale restored, onFinish(winner), hidden.
// Sign k beats sign (k + 2) mod 3. The online game derives from it and
// replaces Run and HandleMove.
class RPSGameMgr : public engine::Component {
 public:
  static constexpr float ShortWait = 1.0f;
  static constexpr float LongWait = 2.0f;
  static constexpr float GameTimeScale = 2.0f;
  static constexpr float HandsInSeconds = 0.3f;
  static constexpr float PumpUpSeconds = 0.42f;
  static constexpr float PumpDownSeconds = 0.28f;
  static constexpr float HandsOutSeconds = 0.3f;

  // World positions and Euler angles (degrees) of the hands' down and raised
  // poses over the table; hand 1 is the player's (near seat, -z), hand 2 the
  // other side's (far seat, +z).
  engine::Vector3 hand1TargetPosition{1.4f, 2.6f, -4.2f};
  engine::Vector3 hand1TargetRotation{0.0f, 0.0f, -90.0f};
  engine::Vector3 hand2TargetPosition{-1.4f, 2.6f, 4.2f};
  engine::Vector3 hand2TargetRotation{0.0f, 180.0f, 90.0f};
  engine::Vector3 hand1UpTargetPosition{1.4f, 4.2f, -4.8f};
  engine::Vector3 hand1UpTargetRotation{-40.0f, 0.0f, -90.0f};
  engine::Vector3 hand2UpTargetPosition{-1.4f, 4.2f, 4.8f};
  engine::Vector3 hand2UpTargetRotation{-40.0f, 180.0f, 90.0f};

  engine::Ref<match::RPSActionTextContainer> RPSActionTextContainer;
  engine::Ref<match::RPSContainer> RPSContainer;     // the panel in use
  engine::Ref<match::RPSContainer> NewRPSContainer;  // the new look's panel
  int LastWinnerId = -1;                             // -1 while playing

  // The game over `canvas`, hidden: the banner at the top, the two looks'
  // panels of buttons "Rock", "Paper" and "Scissors" at the bottom.
  static RPSGameMgr& Build(engine::World& world, engine::Transform& canvas);
  // The banner and both panels under `mgr`'s object (a panel of the canvas), which
  // is switched off; for a game of a derived class.
  static void BuildParts(engine::World& world, RPSGameMgr& mgr);

  // `winnerId` 0 (the player) or 1 (the other side) fixes the result; -1
  // lets the level decide. A game still running is dropped first.
  virtual void Run(Player& mainPlayer, Player& otherPlayer, std::function<void(int)> onFinish, int winnerId);
  // The player's pick; only the first of a throw counts.
  virtual void HandleMove(int moveId);
  void SetMove(int move) { _selectedMoveId = move; }

  int SelectedMoveId() const { return _selectedMoveId; }
  bool IsPlaying() const { return _game.running(); }
  // The winner the level gives when the match leaves it open: the other side
  // on every third level from 4 on, else the player.
  static int WinnerForLevel(int level);

  void OnDisable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  struct HandPoses {
    Pose hand1;
    Pose hand2;
  };

  engine::Routine GameRoutine(int winnerId);
  engine::Routine Throw();
  engine::Routine RevealDraw();
  engine::Routine RevealLast(bool shouldWin);
  engine::Routine MoveHands(HandPoses from, HandPoses to, float seconds);
  void TweenHandsDown();
  static Pose Lerp(const Pose& from, const Pose& to, float k);
  PlayerRightHand* Hand1() const;
  PlayerRightHand* Hand2() const;
  void ForEachHand(const std::function<void(PlayerRightHand&)>& action) const;
  HandPoses CurrentPoses() const;
  void PlaceHands(const HandPoses& poses) const;
  HandPoses DownPoses() const;
  HandPoses UpPoses() const;
  void RestoreTimeScale();

  std::function<void(int)> _onFinish;
  engine::Ref<Player> _mainPlayer;
  engine::Ref<Player> _otherPlayer;
  int _selectedMoveId = -1;

 private:
  engine::RoutineHandle _game;
  int _gamesStarted = 0;
  std::optional<float> _timeScaleToRestore;
};

}  // namespace match
