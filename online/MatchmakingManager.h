#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "online/StakeTier.h"

namespace engine {
class GameObject;
}

namespace online {

// Private rooms, the stake handshake and the public search. Until the online
// services exist it only keeps its settings and answers the scene root.
class MatchmakingManager : public engine::Component {
 public:
  static inline MatchmakingManager* Instance = nullptr;

  StakeTier currentStake = StakeTier::K1;
  bool isPrivateLobby = false;
  int maxSearchTime = 30;
  bool isDebug = false;
  engine::Ref<engine::GameObject> debugText;

  // Started by the scene root and not awaited.
  void Init();
  void KillConnection();
  void EnableDebug();

  void OnDestroy() override;

 private:
  bool _initialised = false;
};

}  // namespace online
