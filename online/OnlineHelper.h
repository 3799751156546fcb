#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "online/net/Networked.h"
#include "online/rules/RpsRound.h"

namespace online {

// The online first-move game's round, held on the host: each player's sign comes
// in, the round resolves when both are in or its time runs out (the late player
// gets the losing sign), and only then are both signs and the resolved flag
// written for the peers. One networked object in the scene.
//
// Round: idle -> (a start) running -> resolved; after a draw a reset and a start
// begin the next. Every peer asks for each start and reset; the host takes the
// first (RpsRound). Round state is cleared at every spawn.
class OnlineHelper : public net::Networked {
 public:
  static inline OnlineHelper* Instance = nullptr;

  net::Replicated<std::int32_t> playerAMove{-1};
  net::Replicated<std::int32_t> playerBMove{-1};
  net::Replicated<bool> roundResolved{false};
  net::Replicated<float> timeLeft{0.0f};

  // Raised on every peer at a resolved round: this peer's sign, then the opponent's.
  engine::Event<int, int> OnBothPlayersSelected;

  // This peer's player picked `sign`.
  void SubmitLocal(int sign);
  void RequestStart();
  void RequestReset();
  const RpsRound& Round() const { return round_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void DeclareReplicated(std::vector<net::ReplicatedBase*>& values) override;
  void DeclareCalls(net::CallHandlers& calls) override;
  void OnNetworkSpawn() override;

 private:
  void OnSubmit(net::ClientId sender, int sign);
  void OnStart();
  void OnReset();
  void Publish();
  void PublishCleared();
  void OnRoundResolved(bool now);

  RpsRound round_;
};

}  // namespace online
