#pragma once

#include "engine/scene/Ref.h"
#include "match/GameMgr.h"

namespace engine {
class GameObject;
}

namespace online {

// The match manager of online and fake-online matches. Until the online
// match exists it takes the stake and offers the way back to the room.
class OnlineMgr : public match::GameMgr {
 public:
  engine::Ref<engine::GameObject> matchScreen;

  // How a private-room match was ended by a connection, as matchmaking decided it.
  enum class ConnectionEnd { None, OpponentLeft, OwnConnectionLost };
  ConnectionEnd connectionEnd = ConnectionEnd::None;
  // The opponent's seat is played by the bot: nobody came, or the joiner went.
  bool opponentIsBot = false;

  // Matchmaking hands the opponent's seat to the bot.
  void HandleOpponentDisconnected();
  // The other player left: the one who stays wins.
  void ShowLostConnection();
  // This side's own connection failed: the match is lost.
  void ShowConnectionFailed();

  void Init() override;
  void TryRun() override;
  // The online finish is written with the online match; until then a match simply ends.
  engine::Routine FinishCoroutine() override { co_return; }
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace online
