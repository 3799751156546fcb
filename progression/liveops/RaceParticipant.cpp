#include "progression/liveops/RaceParticipant.h"

#include "engine/math/Random.h"
#include "progression/liveops/RaceSystemProgressElement.h"
#include "progression/rules/RaceRules.h"
#include "shell/saved/Stores.h"

namespace progression::Tessivar {
namespace {

std::string Key(const char* prefix, int index) { return prefix + std::to_string(index); }

RaceStanding Standing(const RaceParticipant& p) {
  RaceStanding s;
  s.isPlayer = p.isPlayer;
  s.index = p.index;
  s.score = p.score;
  s.target = p._targetScore;
  return s;
}

}  // namespace

void RaceParticipant::AddScore(int gain) {
  RaceStanding s = Standing(*this);
  RaceRules::AddScore(s, gain);
  _scoreAdded = s.scoreAdded;
  score = s.score;
  isFinished = s.isFinished;
  SaveScore(index, score);
}

// Refused writes are the store's own failure notice to the player.
void RaceParticipant::SaveScore(int index, int score) {
  shell::Prefs().SetInt(Key(ScoreKey, index), score).IgnoreError();
}

void RaceParticipant::SaveInitParams(int index, const std::string& name, int flagIndex) {
  shell::Prefs().SetString(Key(NameKey, index), name).IgnoreError();
  shell::Prefs().SetInt(Key(FlagKey, index), flagIndex).IgnoreError();
}

std::string RaceParticipant::RandomOpponentName() {
  return "User" + std::to_string(engine::Random::Range(100, 999));
}

RaceParticipant RaceParticipant::LoadParticipant(int index, int target) {
  RaceParticipant p;
  p.index = index;
  p.isPlayer = index == 0;
  const std::string nameKey = Key(NameKey, index);
  p.name = shell::Prefs().HasKey(nameKey) ? shell::Prefs().GetString(nameKey) : RandomOpponentName();
  p.score = shell::Prefs().GetInt(Key(ScoreKey, index), 0);
  p.flagIndex = shell::Prefs().GetInt(Key(FlagKey, index), 0);
  p._targetScore = target;
  return p;
}

void RaceParticipant::LinkUI(RaceSystemProgressElement& row) { _participantUI = &row; }

float RaceParticipant::Progress() const {
  return _targetScore > 0 ? static_cast<float>(score) / static_cast<float>(_targetScore) : 0.0f;
}

void RaceParticipant::LoadProgress() const {
  if (_participantUI) _participantUI->LoadProgress(Progress(), rank);
}

void RaceParticipant::UpdateData() const {
  if (_participantUI) _participantUI->SetProgress(Progress(), _scoreAdded, rank);
}

}  // namespace progression::Tessivar
