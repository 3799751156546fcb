#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace progression::LavaChallenge {

// The timed tower event for players from level 20 on. For now it only
// closes itself back to the money room and shows or hides its debug
// controls; the run, its timers and screens grow here.
class LavaChallengeMgr : public engine::Component {
 public:
  static inline LavaChallengeMgr* Agent = nullptr;

  static constexpr const char* LastLavaStartedKey = "LastLavaStarted";
  static constexpr const char* LavaActiveKey = "LavaActive";
  static constexpr const char* LavaLevelKey = "Lava_Level";

  bool isFail = false;
  bool NeedToShowTimeoutScreen = false;
  bool checkedNeedingToShowLavaChallenge = false;
  engine::Ref<engine::GameObject> DebugButtons;

  // Keeps a single instance: a second one removes itself.
  void Init();
  // Switches the challenge off and goes back to a rebuilt money room.
  void OnCloseLavaChallenge();
  // The debug controls are there exactly when flag is false.
  void ShowDebug(bool flag);

  void OnDestroy() override;
};

}  // namespace progression::LavaChallenge
