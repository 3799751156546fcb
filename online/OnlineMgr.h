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

  void Init() override;
  void TryRun() override;
  // The online finish is written with the online match; until then a match simply ends.
  engine::Routine FinishCoroutine() override { co_return; }
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace online
