#include "match/LevelMgr.h"

#include <algorithm>

#include "shell/GameSystem.h"
#include "shell/Stores.h"

namespace match {

int LevelMgr::InitialStackMultFor(int level) {
  if (level <= 10) return level;
  return std::min((level + 10) / 10 * 10, 100);
}

int LevelMgr::PlayersCountFor(int level) { return level >= 10 && (level - 10) % 3 == 0 ? 3 : 2; }

int LevelMgr::FirstMovePlayerIdFor(int level) { return level >= 4 && level % 3 == 1 ? 1 : 0; }

void LevelMgr::Awake() {
  Agent = this;
  LoadAttempt();
}

void LevelMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

void LevelMgr::LoadAttempt() { _attempt = shell::Prefs().GetInt(AttemptKey(GetLevel()), 0); }

int LevelMgr::GetLevel() const { return forceLevel != -1 ? forceLevel : shell::Prefs().GetInt(LevelPref, 1); }

bool LevelMgr::IsDifficultyOn() const {
  const int mask = shell::GameSystem::Agent ? shell::GameSystem::Agent->BotsLogicMask : 0;
  return GetLevel() >= 15 && (mask & 1) != 0;
}

void LevelMgr::IncAttempt() {
  ++_attempt;
  shell::Prefs().SetInt(AttemptKey(GetLevel()), _attempt);
}

void LevelMgr::IncLevel() {
  shell::Prefs().SetInt(LevelPref, GetLevel() + 1);
  LoadAttempt();
}

void LevelMgr::UpdateTotalLose() { shell::Prefs().SetInt(TotalLose, GetTotalLose() + 1); }

int LevelMgr::GetTotalLose() const { return shell::Prefs().GetInt(TotalLose, 0); }

}  // namespace match
