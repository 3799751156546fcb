#pragma once

#include <optional>
#include <string>

#include "economy/rules/LivesClock.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {
class Culture;
class GameObject;
}  // namespace engine

namespace economy {

class LivesPanelUI;

// Lives limit play: a bot match starts only with a life left. Lives come
// back one per interval on a refill clock saved as UTC text, can be bought
// for coins, and are unlimited for a while after some purchases.
//
// States:
//   full       lives at the maximum, no clock
//   refilling  below the maximum, clock stored: a life per whole interval
//   empty      no life, clock stored: the start button opens the panel
//   unlimited  an end time stored and not passed: lives full, none lost
// A saved time that cannot be read is dropped and the lives stay as they are:
// no period runs, and a refill clock starts again from now.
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
  engine::Ref<LivesPanelUI> livesPanelPrefab;
  engine::Ref<engine::GameObject> lifeCounterButton;

  void Init();
  int GetLives() const;
  void SetLives(int lives);
  void LoseLife();
  bool IsFreeHeartTime();
  void StartFreeHeartTime(int contentFreeHeartTimeInMinutes);
  // Buys the missing lives. Short of coins, it opens the shop once and tries
  // again once when the shop closes.
  bool BuyLives();
  // Minutes to the next life; nothing when none is coming or one is due.
  std::optional<double> TimeUntilNextLife();
  void UpdateLivesBasedOnTime();
  void ForceUpdateLives() { UpdateLivesBasedOnTime(); }
  void ShowLivesCounter();
  void HideLivesCounter();
  void ShowLivesPanel();
  // The panel made by the last ShowLivesPanel, while it is open.
  LivesPanelUI* OpenPanel() const { return _panel.Get(); }

  void OnDestroy() override;

  static std::string FormatTime(const engine::DateTime& utc);
  // The saved form first, then a general reading in `culture`; the result is UTC.
  static std::optional<engine::DateTime> ParseTime(const std::string& text, const engine::Culture& culture);
  static std::optional<engine::DateTime> ParseTime(const std::string& text);

 private:
  engine::Routine AutoUpdateLives();
  bool TryBuyLives(bool openShopWhenShort);
  void ReportPurchase(int cost) const;
  LivesClock Clock() const { return {maxLives, restoreIntervalMinutes}; }
  LivesClock::Reading ReadClock(std::string& text) const;
  void ValidateTimeKey(const char* key);
  void StartRestoreClock();
  void ClearRestoreClock();
  void ClearFreeHeartTime();
  void ForgetUnreadableClock(const std::string& text, const std::string& message);

  bool isUpdatingLives = false;
  engine::Ref<LivesPanelUI> _panel;
};

}  // namespace economy
