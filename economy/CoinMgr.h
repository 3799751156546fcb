#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace economy {

// The coin manager of the money room: grants the first-launch coins and
// shows or hides the coin counter.
class CoinMgr : public engine::Component {
 public:
  static inline CoinMgr* Agent = nullptr;
  static constexpr const char* CoinsCountKey = "CoinsCount";
  static constexpr int FirstLaunchCoins = 300;

  engine::Ref<engine::GameObject> CoinCounter;
  float delayToMove = 0.2f;
  float coinMoveTime = 0.6f;

  void Init();
  void ShowCoinCounter(bool show);

  void OnDestroy() override;
};

}  // namespace economy
