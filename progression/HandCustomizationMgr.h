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
  // Whether the screen draws the hand and the rings put on it. Until the scene builds the
  // hand, entering the screen would show an empty dark page, so the match's finish goes
  // straight back to the money room.
  bool showsRings = false;

  void Init();
  void Show(std::function<void()> onExit);
  void Add(int count);
  int PendingRings() const { return _pendingRings; }
  // True when entering the screen with `rings` new rings shows them.
  bool CanShow(int rings) const { return rings > 0 && showsRings && screen; }

  void OnDestroy() override;

 private:
  void Exit();

  std::function<void()> _onExit;
  int _pendingRings = 0;
};

}  // namespace progression
