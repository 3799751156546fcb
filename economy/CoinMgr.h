#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "shell/pools/SimplePool.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace economy {

class CoinCounter;

// The coin manager of the money room: grants the first-launch coins, shows or
// hides the coin counter, and flies coins to it when screens pay some out.
class CoinMgr : public engine::Component {
 public:
  static inline CoinMgr* Agent = nullptr;
  static constexpr const char* CoinsCountKey = "CoinsCount";
  static constexpr int FirstLaunchCoins = 300;
  static constexpr int PoolSize = 10;
  static constexpr int MaxFlyingCoins = 10;
  static constexpr float BurstRadius = 300;
  static constexpr float BurstSeconds = 0.5f;
  static constexpr float CoinStagger = 0.05f;
  static constexpr float LandedSeconds = 0.5f;

  engine::Ref<economy::CoinCounter> CoinCounter;
  engine::Ref<engine::Button> coinBtn;
  // Unset, they come from the counter: its fly coin, the rectangle it sits
  // in, and the counter itself as the target.
  engine::Ref<engine::Image> coinPrefab;
  engine::Ref<engine::RectTransform> canvas;
  engine::Ref<engine::RectTransform> Target;
  float delayToMove = 0.2f;
  float coinMoveTime = 0.6f;

  CoinMgr();
  ~CoinMgr() override;
  CoinMgr(const CoinMgr&) = delete;

  void Init();
  void ShowCoinCounter(bool show);
  // Up to ten coins burst from a screen point and fly to the counter.
  void MoveCoinsOnUI(int count, engine::Vector2 screenPosition, bool needToHideAfter = false);
  const shell::SimplePool<engine::Image>* Pool() const { return coinPool.get(); }

  void OnDestroy() override;

 private:
  void FlyCoin(engine::Image& coin, engine::Vector2 from, int index);
  engine::Routine Land(engine::Ref<engine::Image> coin);

  std::unique_ptr<shell::SimplePool<engine::Image>> coinPool;
  engine::EventToken _coinClick = 0;
};

}  // namespace economy
