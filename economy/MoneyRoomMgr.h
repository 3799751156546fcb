#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace match {
class MoneyMgr;
}

namespace economy {

class CoinCounter;

// The screen between matches: the player's net worth, the start button of
// the bot match and the online button. The money box that shows the net
// worth as packs of notes grows here later; for now the counter tells it.
class MoneyRoomMgr : public engine::Component {
 public:
  engine::Ref<engine::Label> netWorthOutput;
  engine::Ref<engine::GameObject> uiContainer;
  engine::Ref<engine::GameObject> actionButtonsV2;
  engine::Ref<engine::Button> startButtonV2;
  engine::Ref<engine::GameObject> startOnlineButton;
  engine::Ref<match::MoneyMgr> MoneyMgr;  // the money stacks, reset when the room is rebuilt

  static constexpr float RemainderCountSeconds = 0.7f;

  // The room's screen and what sits on it for other managers to drive.
  struct Built {
    MoneyRoomMgr& room;
    engine::GameObject& livesCounter;
    CoinCounter& coinCounter;
    engine::Button& coinButton;
    engine::GameObject& streakMenu;
  };
  // The room under `canvas`: net worth, the start buttons, the lives and coin
  // counters, the booster streak's menu and the settings button.
  static Built Build(engine::World& world, engine::Transform& canvas);

  void SetDefaultValues();
  void Init(std::function<void()> onInitComplete);
  void ReInit();
  void UpdateMoneyBox(bool isImmediate, std::function<void()> callback);
  void StartGame();
  void TryRun();

  std::int64_t ShownNetWorth() const { return _totalNetWorth; }
  static std::string NetWorthText(std::int64_t amount);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CountTo(std::int64_t target, std::function<void()> callback);
  void WriteCounter(std::int64_t amount);
  void ShowButtonsAndBar();

  std::int64_t _totalNetWorth = 0;
};

}  // namespace economy
