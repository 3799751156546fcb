#include "progression/liveops/RaceSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/DateTime.h"
#include "progression/liveops/RaceSystemUI.h"
#include "progression/liveops/StreakSystem.h"
#include "progression/liveops/TessivarGameplay.h"
#include "progression/rules/DailyRewardRules.h"
#include "progression/rules/RaceRules.h"
#include "shell/saved/Stores.h"

namespace progression::Tessivar {
namespace {

constexpr const char* Tag = "Race";

std::vector<RaceStanding> Standings(const std::vector<RaceParticipant>& participants) {
  std::vector<RaceStanding> standings;
  for (const RaceParticipant& p : participants) {
    RaceStanding s;
    s.isPlayer = p.isPlayer;
    s.index = p.index;
    s.score = p.score;
    s.target = p._targetScore;
    standings.push_back(s);
  }
  return standings;
}

void Flush() {
  if (const auto saved = shell::Prefs().Save(); !saved)
    engine::Log::Warning("the race not saved: " + saved.error().message, Tag);
}

}  // namespace

RaceSettings RaceSystem::LoadSettings() {
  const auto text = engine::Resources::LoadText(RaceSettings::ResourceName);
  if (!text) {
    engine::Log::Error(text.error().message + "; the race keeps its defaults", Tag);
    return RaceSettings::Defaults();
  }
  auto settings = RaceSettings::Parse(text.value());
  if (!settings) {
    engine::Log::Error(settings.error().message + "; the race keeps its defaults", Tag);
    return RaceSettings::Defaults();
  }
  return std::move(settings).value();
}

void RaceSystem::Apply(const RaceSettings& settings) {
  _participantsCount = settings._participantsCount;
  _targetPoints = settings._targetPoints;
  _rubberbandingEffect = settings._rubberbandingEffect;
  _rewards = settings._rewards;
}

shell::SavedDateTime& RaceSystem::LastRaceStarted() {
  if (!_lastRaceStarted)
    _lastRaceStarted.emplace(LastCompletedKey, engine::DateTime::UtcNow().AddDays(-24), true);
  return *_lastRaceStarted;
}

bool RaceSystem::IsRaceActive() const { return shell::Prefs().GetInt(RaceActiveKey, 0) == 1; }

void RaceSystem::SaveActive(bool active) {
  shell::Prefs().SetInt(RaceActiveKey, active ? 1 : 0).IgnoreError();
}

void RaceSystem::Init(TessivarGameplay& tessivarGameplay) {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  LastRaceStarted();
  _tessivarGameplay = &tessivarGameplay;
  Subscribe();
  _raceStarted = IsRaceActive();
  if (_raceStarted) LoadPrevRaceData();
  const std::int64_t now = engine::DateTime::UtcNow().Ticks();
  if (_raceStarted && !_raceFinished && RaceRules::Expired(LastRaceStarted().Value().Ticks(), now)) {
    // Out of time: dropped without a result.
    engine::Log::Info("the race ran out of time", Tag);
    SaveActive(false);
    Flush();
    _participants.clear();
    _raceStarted = false;
    if (_raceSystemUI) _raceSystemUI->ResetRace();
  }
  if (_raceSystemUI) _raceSystemUI->Init();
  if (static_cast<int>(_rewards.size()) != _participantsCount)
    engine::Log::Error("There should be one reward per participant", Tag);
  NeedToShowRaceWindow = true;
}

void RaceSystem::Subscribe() {
  Unsubscribe();
  TessivarGameplay::onWin.Subscribe([this] { HandleOnWin(); }, this);
  TessivarGameplay::onLose.Subscribe([this] { HandleOnLose(); }, this);
  TessivarGameplay::onDisplayRace.Subscribe([this] { HandleOnDisplayRace(); }, this);
  TessivarGameplay::onHideRace.Subscribe([this] { HandleOnHideRace(); }, this);
  onRaceStarted.Subscribe([this] { StartRace(); }, this);
  const engine::Ref<RaceSystemUI> ui = _raceSystemUI;
  onRaceFinished.Subscribe(
      [ui] {
        if (ui) ui->ShowRaceFinishedPopup();
      },
      this);
  if (_raceSystemUI) _raceSystemUI->onHideRacePopup.Subscribe([this] { ResetRace(); }, this);
}

void RaceSystem::Unsubscribe() {
  TessivarGameplay::onWin.UnsubscribeOwner(this);
  TessivarGameplay::onLose.UnsubscribeOwner(this);
  TessivarGameplay::onDisplayRace.UnsubscribeOwner(this);
  TessivarGameplay::onHideRace.UnsubscribeOwner(this);
  onRaceStarted.UnsubscribeOwner(this);
  onRaceFinished.UnsubscribeOwner(this);
  if (_raceSystemUI) _raceSystemUI->onHideRacePopup.UnsubscribeOwner(this);
}

void RaceSystem::LoadPrevRaceData() {
  const int target = shell::Prefs().GetInt(TargetKey, _targetPoints);
  _participants.clear();
  for (int index = 1; index < _participantsCount; ++index)
    _participants.push_back(RaceParticipant::LoadParticipant(index, target > 0 ? target : _targetPoints));
  RaceParticipant player = RaceParticipant::LoadParticipant(0, target > 0 ? target : _targetPoints);
  player.isPlayer = true;
  _participants.insert(_participants.begin(), player);
  if (_raceSystemUI) _raceSystemUI->LoadSavedRace(_participants);
  _raceFinished = false;
  for (RaceParticipant& p : _participants) {
    p._scoreAdded = 0;
    p.score = std::min(p.score, p._targetScore);
    RaceParticipant::SaveScore(p.index, p.score);
    p.isFinished = p.score >= p._targetScore;
    if (p.isFinished) _raceFinished = true;
  }
  RankAll(false);
}

void RaceSystem::RankAll(bool animate) {
  std::vector<RaceStanding> standings = Standings(_participants);
  const std::vector<std::size_t> order = RaceRules::Rank(standings);
  for (std::size_t position : order) {
    RaceParticipant& p = _participants[position];
    p.rank = standings[position].rank;
    if (p.isFinished) _raceFinished = true;
    if (animate)
      p.UpdateData();
    else
      p.LoadProgress();
  }
}

void RaceSystem::StartRace() {
  TessivarGameplay::onStartRace.Raise();
  _participants.clear();
  RaceParticipant player;
  player.name = "YOU";
  player.isPlayer = true;
  player.index = 0;
  player._targetScore = _targetPoints;
  _participants.push_back(player);
  for (int index = 1; index < _participantsCount; ++index) {
    RaceParticipant opponent;
    opponent.name = RaceParticipant::RandomOpponentName();
    opponent.index = index;
    opponent._targetScore = _targetPoints;
    _participants.push_back(opponent);
  }
  for (const RaceParticipant& p : _participants) RaceParticipant::SaveScore(p.index, 0);
  shell::Prefs().SetInt(TargetKey, _targetPoints).IgnoreError();
  if (_raceSystemUI) _raceSystemUI->StartRace(_participants);
  _raceFinished = false;
  _raceStarted = true;
  LastRaceStarted().SetValue(engine::DateTime::UtcNow());
  SaveActive(true);
  Flush();
}

void RaceSystem::LevelDone(bool win) {
  if (!_raceStarted || _raceFinished) return;
  int playerScore = 0;
  for (RaceParticipant& p : _participants) {
    // The multiplier of before this result: the streak moves after the race.
    const int gain = p.isPlayer ? RaceRules::PlayerGain(win, StreakSystem::streak)
                                : GetAIScoreGain(win, p.score, playerScore);
    p.AddScore(gain);
    if (p.isPlayer) playerScore = p.score;
  }
  RankAll(true);
  Flush();
  if (_raceFinished) engine::Log::Info("the race is finished", Tag);
}

int RaceSystem::GetAIScoreGain(bool win, int scoreAI, int scorePlayer) const {
  const int r = engine::Random::Range(1, BaseRaceProgress);
  return RaceRules::OpponentGain(
      r, RaceRules::Pull(win, scoreAI, scorePlayer, _targetPoints, _rubberbandingEffect));
}

const RaceParticipant* RaceSystem::PlayerParticipant() const {
  for (const RaceParticipant& p : _participants)
    if (p.isPlayer) return &p;
  return nullptr;
}

int RaceSystem::GetPlayerRank() const {
  const RaceParticipant* player = PlayerParticipant();
  return player ? player->rank : 1;
}

void RaceSystem::HandleOnDisplayRace() {
  if (_raceFinished) {
    ShowResult();
    return;
  }
  if (_raceSystemUI) _raceSystemUI->onShowRace.Raise();
}

void RaceSystem::HandleOnHideRace() {
  if (_raceSystemUI) _raceSystemUI->onHideRace.Raise();
}

void RaceSystem::ShowResult() {
  const int rank = GetPlayerRank();
  const Rewardlist rewards = rank >= 0 && rank < static_cast<int>(_rewards.size())
                                 ? _rewards[static_cast<std::size_t>(rank)]
                                 : Rewardlist{};
  if (_raceSystemUI) _raceSystemUI->SetPopupData(rank, rewards);
  onRaceFinished.Raise();
}

void RaceSystem::RaceFinished() {
  SaveActive(false);
  Flush();
}

void RaceSystem::ResetRace() {
  _participants.clear();
  _raceFinished = false;
  _raceStarted = false;
  // The finished race was kept saved for its result; with the reset it is over.
  RaceFinished();
  if (_raceSystemUI) _raceSystemUI->ResetRace();
  TessivarGameplay::onFinishRace.Raise();
}

void RaceSystem::CollectedRewards() {
  ResetRace();
  if (_raceSystemUI) _raceSystemUI->OnShow();
}

bool RaceSystem::IsCoolDownActive() {
  if (IsRaceActive()) return false;
  return RaceRules::CooldownSecondsLeft(LastRaceStarted().Value().Ticks(),
                                        engine::DateTime::UtcNow().Ticks()) > 0;
}

std::string RaceSystem::GetCoolDownTime() {
  return DailyRewardRules::ClockText(
      RaceRules::CooldownSecondsLeft(LastRaceStarted().Value().Ticks(), engine::DateTime::UtcNow().Ticks()));
}

void RaceSystem::SkipCoolDown() { LastRaceStarted().SetValue(engine::DateTime::UtcNow().AddDays(-24)); }

void RaceSystem::OnDestroy() {
  Unsubscribe();
  if (Agent == this) Agent = nullptr;
}

void RaceSystem::RemapReferences(const engine::CloneMap& map) { map.Remap(_raceSystemUI); }

}  // namespace progression::Tessivar
