#pragma once

#include "engine/core/Event.h"
#include "online/net/Networked.h"
#include "online/nettest/PlayerType.h"

namespace online {

// The network test scene's referee: every peer sends its grid clicks to the host,
// which takes them in turns, Red (the host) first, then Green, and tells the scene
// of each click it takes.
class TestGameManager : public net::Networked {
 public:
  // The manager of the current world (each world of a process has its own scene).
  static TestGameManager* Instance();

  // Host only: a click it took, with the side that made it.
  engine::Event<float, float, PlayerType> OnGridClicked;
  PlayerType localPlayerType = PlayerType::None;
  PlayerType currentPlayerType = PlayerType::None;  // meaningful on the host

  PlayerType GetLocalPlayerType() const { return localPlayerType; }
  // A click on the cell at (x, y) for `side`, sent to the host.
  void GridClickedRpc(float x, float y, PlayerType side);

  void Awake() override;
  void OnDestroy() override;

 protected:
  void DeclareCalls(net::CallHandlers& calls) override;
  void OnNetworkSpawn() override;

 private:
  void TakeClick(const net::CallContext& context, float x, float y, std::int32_t side);
};

}  // namespace online
