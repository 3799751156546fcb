#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "progression/liveops/RaceParticipant.h"
#include "progression/liveops/TessivarGameplayFeature.h"
#include "progression/rules/RaceSettings.h"
#include "shell/saved/SavedDateTime.h"

namespace progression::Tessivar {

class RaceSystemUI;
class TessivarGameplay;

// The race: the player against generated opponents to a target score. A won
// match moves the player 6 plus the streak multiplier's whole part; every
// result moves each opponent 1 to 5, pulled towards the player's score. The
// first to reach the target finishes the race; the player's rank picks the
// reward list. A race starts at most once per 12 hours from the last start.
//
// States: no race -> (start button) started ("RaceActive" 1, the start
// saved) -> finished (someone reached the target) -> result shown -> reset
// (claim or popup button; "RaceActive" 0) -> cooldown -> no race.
// A finished race stays saved until it is reset, so its result survives a
// restart; a race still running 12 hours after its start is dropped at the
// next set-up without a result.
class RaceSystem : public TessivarGameplayFeature {
 public:
  static inline RaceSystem* Agent = nullptr;
  static inline engine::Event<> onRaceStarted;
  static inline engine::Event<> onRaceFinished;

  static constexpr const char* RaceActiveKey = "RaceActive";
  static constexpr const char* LastCompletedKey = "LastCompleted";
  // The target of the running race, so a reload keeps it.
  static constexpr const char* TargetKey = "RaceTarget";
  static constexpr int BaseRaceProgress = 6;
  static constexpr int RaceCooldown = 720;  // minutes

  int _participantsCount = 5;
  int _targetPoints = 100;
  int _rubberbandingEffect = 10;
  std::vector<Rewardlist> _rewards;
  engine::Ref<RaceSystemUI> _raceSystemUI;
  bool NeedToShowRaceWindow = false;

  // The shipped values from assets/race.json, or the defaults with the file's error logged.
  static RaceSettings LoadSettings();
  void Apply(const RaceSettings& settings);

  void Init(TessivarGameplay& tessivarGameplay);
  void HandleOnWin() { LevelDone(true); }
  void HandleOnLose() { LevelDone(false); }
  void HandleOnDisplayRace();
  void HandleOnHideRace();
  void StartRace();
  void ResetRace();
  void CollectedRewards();
  void ShowResult();
  void RaceFinished();
  void LevelDone(bool win);
  int GetAIScoreGain(bool win, int scoreAI, int scorePlayer) const;
  int GetPlayerRank() const;
  bool IsCoolDownActive();
  std::string GetCoolDownTime();
  void SkipCoolDown();

  int ParticipantsCount() const { return _participantsCount; }
  const RaceParticipant* PlayerParticipant() const;
  bool RaceStarted() const { return _raceStarted; }
  bool RaceIsFinished() const { return _raceFinished; }
  bool IsRaceActive() const;
  bool IsRaceRunning() const { return _raceStarted && !_raceFinished; }
  const std::vector<RaceParticipant>& Participants() const { return _participants; }
  std::vector<RaceParticipant>& MutableParticipants() { return _participants; }
  shell::SavedDateTime& LastRaceStarted();

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Subscribe();
  void Unsubscribe();
  void LoadPrevRaceData();
  void RankAll(bool animate);
  static void SaveActive(bool active);

  std::vector<RaceParticipant> _participants;
  bool _raceFinished = false;
  bool _raceStarted = false;
  engine::Ref<TessivarGameplay> _tessivarGameplay;
  std::optional<shell::SavedDateTime> _lastRaceStarted;
};

}  // namespace progression::Tessivar
