#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace progression::LavaChallenge {

class LavaChallengeButton;
class LavaChallengePool;
class LavaChallengePreviewScreen;
class LavaChallengeTimeoutScreen;
class LavaChallengeUI;

// The timed tower event for players from level 20 on: the rules and saved state of a
// run, its entry button, preview and timeout screens, and the events that drive the
// start, main and final screens. The object is on exactly while the challenge is open.
//
// States of a run (saved):
//   never started  "LastLavaStarted" "0"
//   ready          not active, no cooldown
//   active         "LavaActive" 1, "Lava_Level" 0-7, within 60 minutes of the start
//   finished       level 7: the final screen pays 166 coins, its close resets the run
//   failed         a lost round (only closing is left, which resets the run)
//   timed out      60 minutes passed while active: reset, the timeout screen shows
//   cooldown       not active, less than 24 hours since the last start
// Rounds are won and lost only by WinRound and FailRound (keys W and F, and the debug
// buttons), never by a match.
class LavaChallengeMgr : public engine::Component {
 public:
  static inline engine::Ref<LavaChallengeMgr> Agent;

  static constexpr const char* LastLavaStartedKey = "LastLavaStarted";
  static constexpr const char* LavaActiveKey = "LavaActive";
  static constexpr const char* LavaLevelKey = "Lava_Level";
  // How the current run ended, so a reward found at start-up is paid once and only
  // for a won run: 0 not yet, 1 a lost round, 2 its reward paid.
  static constexpr const char* LavaRunOutcomeKey = "LavaRunOutcome";
  enum Outcome { Open = 0, Failed = 1, Paid = 2 };

  static inline engine::Event<> onLavaChallengeStarted;
  static inline engine::Event<> onShowLavaMainMenu;
  static inline engine::Event<> onCloseLavaChallenge;
  static inline engine::Event<int> onLavaChallengeFinished;
  static inline engine::Event<> onLavaChallengeFailed;
  // Raised by every reset of the run, so the tower drops the crowd of the old one.
  static inline engine::Event<> onLavaChallengeReset;

  engine::Ref<LavaChallengeButton> LavaChallengeBtn;
  engine::Ref<LavaChallengePreviewScreen> PreviewScreen;
  engine::Ref<LavaChallengeUI> ChallengeUI;
  engine::Ref<LavaChallengeTimeoutScreen> TimeoutScreen;
  engine::Ref<LavaChallengePool> ChallengePool;
  engine::Ref<engine::GameObject> DebugButtons;

  bool isFail = false;
  bool NeedToShowTimeoutScreen = false;
  // Ticks (UTC) of the last start; 0, the minimum date-time, when never started.
  std::int64_t LastLavaStarted = 0;
  bool checkedNeedingToShowLavaChallenge = false;

  // The challenge's screens under `canvas`, switched off, and its entry button on
  // `entryParent` (the money room's widgets).
  static LavaChallengeMgr& Build(engine::World& world, engine::Transform& canvas,
                                 engine::Transform& entryParent);

  static bool LavaEnabled();
  static bool IsLavaActive();
  static int GetLavaChallengeLevel();
  static void UpdateLavaChallengeLevel();
  static void ResetLavaChallengeLevel();
  static std::int64_t NowTicks();

  bool IsCoolDownActive() const;
  std::string GetCoolDownTime() const;
  // The run is active and its 60 minutes are past.
  bool IsRunTimedOut() const;

  void Init();
  void OpenLavaChallenge();
  void CheckNeedingToShowLavaChallenge();
  void OnLavaChallengeStarted();
  void OnCloseLavaChallenge();
  void CloseAndLockLavaChallenge();
  void FailLavaChallenge();
  void WinRound();
  void FailRound();
  void ShowDebug(bool flag);
  // The entry button's timer found the run out of time.
  void TimeOutFromButton();
  // Pays the finished run's 166 coins unless they were paid; true when it paid.
  bool GrantReward();

  void Update() override;
  void OnDestroy() override;

 private:
  void ReadStartTime();
  void SettleEndedRunAtStart();
  void CheckTimeout();
  void HideMoneyRoom();
  bool RoundsOpen() const;

  engine::EventToken _failed = 0;
  engine::EventToken _started = 0;
  engine::EventToken _closed = 0;
};

}  // namespace progression::LavaChallenge
