#pragma once

#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "match/screens/RPSGameMgr.h"

namespace online {

class OnlineHelper;

// The first-move game against a real opponent: the signs are the players' own and
// the host's OnlineHelper decides the round. Steps (game time, at time scale 2):
//   1 s -> fists, hands down (0.3 s) -> a round: the sign panel appears, the hands
//   pump until this player picks (the pick goes to the host) and the host's result
//   has come -> both hands show their signs with the banner, 2 s ->
//   a draw: another round | a winner: hands open and back (0.3 s), onFinish(0 if
//   this player moves first, else 1), hidden.
// In a fake-online match it is the scripted game of the base.
class RpsGameOnlineMgr : public match::RPSGameMgr {
 public:
  static RpsGameOnlineMgr& Build(engine::World& world, engine::Transform& canvas);

  void Run(match::Player& mainPlayer, match::Player& otherPlayer, std::function<void(int)> onFinish,
           int winnerId) override;
  void HandleMove(int moveId) override;
  static int DetermineWinner(int move1, int move2);

  bool IsOnlinePlaying() const { return _presentation.running(); }
  bool WaitingForPick() const { return _roundOpen && !_localMoveSelected; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Presentation();
  engine::Routine Shake();
  void Listen(OnlineHelper* helper);
  void StopListening();
  void RestoreScale();

  engine::Ref<OnlineHelper> _onlineHelper;
  engine::EventToken _token = 0;
  engine::RoutineHandle _presentation;
  bool _roundFinished = false;
  bool _roundOpen = false;
  bool _localMoveSelected = false;
  int _myMove = -1;
  int _opponentMove = -1;
  std::optional<float> _savedScale;
};

}  // namespace online
