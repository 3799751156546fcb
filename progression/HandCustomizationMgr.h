#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace progression {

// The hand the player decorates with the rings won. Its screen is entered
// after a bot match that completed new-item parts; leaving it runs onExit.
class HandCustomizationMgr : public engine::Component {
 public:
  static inline HandCustomizationMgr* Agent = nullptr;
  static constexpr const char* GoldModeEnabledPref = "GoldModeEnabledPref";

  engine::Ref<engine::GameObject> screen;
  engine::Ref<engine::Button> exitButton;

  void Init();
  void Show(std::function<void()> onExit);
  void Add(int count);
  int PendingRings() const { return _pendingRings; }

  void OnDestroy() override;

 private:
  void Exit();

  std::function<void()> _onExit;
  int _pendingRings = 0;
};

}  // namespace progression
