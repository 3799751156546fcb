#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace economy {

// Lives limit play: a bot match starts only with a life left.
class LivesMgr : public engine::Component {
 public:
  static inline LivesMgr* Agent = nullptr;
  static inline engine::Event<> OnLivesChanged;

  static constexpr const char* LivesKey = "Lives";
  static constexpr const char* RestoreStartTimeKey = "RestoreStartTime";
  static constexpr const char* EndFreeLiveTimeKey = "EndFreeLiveTime";

  int maxLives = 5;
  int pricePerLife = 15;
  int restoreIntervalMinutes = 15;
  engine::Ref<engine::GameObject> lifeCounterButton;
  engine::Ref<engine::GameObject> livesPanel;

  void Init();
  int GetLives() const;
  void SetLives(int lives);
  void ShowLivesCounter();
  void HideLivesCounter();
  void ShowLivesPanel();

  void OnDestroy() override;
};

}  // namespace economy
