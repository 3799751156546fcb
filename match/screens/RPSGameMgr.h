#pragma once
// Stand-in until the real first-move game lands.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/LevelMgr.h"

namespace match {
class Player;
class RPSGameMgr : public engine::Component {
 public:
  int LastWinnerId = -1;
  virtual void Run(Player&, Player&, std::function<void(int)> onFinish, int winnerId) {
    if (winnerId == -1)
      winnerId = LevelMgr::FirstMovePlayerIdFor(LevelMgr::Agent ? LevelMgr::Agent->GetLevel() : 1);
    LastWinnerId = winnerId;
    if (onFinish) onFinish(winnerId);
  }
  virtual void HandleMove(int) {}
  static RPSGameMgr& Build(engine::World& world, engine::Transform& canvas) {
    return world.CreateUIObject("RPSGameMgr", &canvas).AddComponent<RPSGameMgr>();
  }
};
}  // namespace match
