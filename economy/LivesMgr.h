#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {
class GameObject;
}

namespace economy {

// Lives limit play: a bot match starts only with a life left. Lives come
// back one per interval on a refill clock, saved as UTC text.
class LivesMgr : public engine::Component {
 public:
  static inline LivesMgr* Agent = nullptr;
  static inline engine::Event<> OnLivesChanged;

  static constexpr const char* LivesKey = "Lives";
  static constexpr const char* RestoreStartTimeKey = "RestoreStartTime";
  static constexpr const char* EndFreeLiveTimeKey = "EndFreeLiveTime";
  static constexpr const char* TimeFormat = "yyyy-MM-ddTHH:mm:ss.fffffffZ";
  static constexpr float CheckSeconds = 30;

  int maxLives = 5;
  int pricePerLife = 15;
  int restoreIntervalMinutes = 15;
  engine::Ref<engine::GameObject> lifeCounterButton;
  engine::Ref<engine::GameObject> livesPanel;

  void Init();
  int GetLives() const;
  void SetLives(int lives);
  void LoseLife();
  bool IsFreeHeartTime();
  void UpdateLivesBasedOnTime();
  void ShowLivesCounter();
  void HideLivesCounter();
  void ShowLivesPanel();

  void OnDestroy() override;

  static std::string FormatTime(const engine::DateTime& utc);
  static std::optional<engine::DateTime> ParseTime(const std::string& text);

 private:
  engine::Routine AutoUpdateLives();
  void ValidateTimeKey(const char* key);
  void StartRestoreClock();
  void ClearRestoreClock();

  bool isUpdatingLives = false;
};

}  // namespace economy
