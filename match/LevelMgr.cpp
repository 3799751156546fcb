#include "match/LevelMgr.h"

#include "match/rules/LevelRecord.h"
#include "shell/GameSystem.h"
#include "shell/saved/Stores.h"

namespace match {

int LevelMgr::InitialStackMultFor(int level) { return rules::LevelRecord::InitialStackMult(level); }

int LevelMgr::PlayersCountFor(int level) { return rules::LevelRecord::PlayersCount(level); }

int LevelMgr::FirstMovePlayerIdFor(int level) { return rules::LevelRecord::FirstMovePlayerId(level); }

int LevelMgr::ReadStoredLevel(int stored) { return stored < 1 ? 1 : stored; }

void LevelMgr::Awake() {
  Agent = this;
  LoadAttempt();
}

void LevelMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

void LevelMgr::LoadAttempt() { _attempt = shell::Prefs().GetInt(AttemptKey(GetLevel()), 0); }

int LevelMgr::GetLevel() const {
  return forceLevel != -1 ? forceLevel : ReadStoredLevel(shell::Prefs().GetInt(LevelPref, 1));
}

bool LevelMgr::IsDifficultyOn() const {
  const int mask = shell::GameSystem::Agent ? shell::GameSystem::Agent->BotsLogicMask : 0;
  return rules::LevelRecord::IsDifficultyOn(GetLevel(), mask);
}

void LevelMgr::IncAttempt() {
  ++_attempt;
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(AttemptKey(GetLevel()), _attempt).IgnoreError();
}

void LevelMgr::IncLevel() {
  shell::Prefs().SetInt(LevelPref, GetLevel() + 1).IgnoreError();
  LoadAttempt();
}

void LevelMgr::UpdateTotalLose() { shell::Prefs().SetInt(TotalLose, GetTotalLose() + 1).IgnoreError(); }

int LevelMgr::GetTotalLose() const { return shell::Prefs().GetInt(TotalLose, 0); }

}  // namespace match
