#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace economy {

class CoinCounter;

// The coin manager of the money room: grants the first-launch coins and
// shows or hides the coin counter.
class CoinMgr : public engine::Component {
 public:
  static inline CoinMgr* Agent = nullptr;
  static constexpr const char* CoinsCountKey = "CoinsCount";
  static constexpr int FirstLaunchCoins = 300;

  engine::Ref<economy::CoinCounter> CoinCounter;
  engine::Ref<engine::Button> coinBtn;
  float delayToMove = 0.2f;
  float coinMoveTime = 0.6f;

  void Init();
  void ShowCoinCounter(bool show);

  void OnDestroy() override;

 private:
  engine::EventToken _coinClick = 0;
};

}  // namespace economy
