/*
 * Keeps a saved count of wins in a row, fed by RegisterWin and RegisterLose, and switches its
 * widget on and off.
 */
#include "progression/BoosterStreakMgr.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/LevelMgr.h"
#include "shell/Stores.h"

namespace progression {

void BoosterStreakMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  HideStreakMenu();
  // The bonus panels are not saved: a streak already past them has had them.
  const int streak = GetStreak();
  // With the default threshold of 5, a streak of 5 still has its first bonus to come; 6 counts it
  // as taken.
  FirstBonusTaken = streak > firstBonusThreshold;
  SecondBonusTaken = streak > secondBonusThreshold;
}

void BoosterStreakMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

int BoosterStreakMgr::GetStreak() const { return shell::Prefs().GetInt(StreakKey, 0); }

void BoosterStreakMgr::SetStreak(int value) {
  shell::Prefs().SetInt(StreakKey, std::max(value, 0));
  shell::Prefs().Save();
}

namespace {

// Without a level manager the level counts as 1, below the default start level, so nothing is
// registered.
int Level() { return match::LevelMgr::Agent ? match::LevelMgr::Agent->GetLevel() : 1; }

}  // namespace

void BoosterStreakMgr::RegisterWin() {
  if (Level() >= StartLevel) SetStreak(GetStreak() + 1);
}

void BoosterStreakMgr::RegisterLose() {
  // At the defaults a streak of 4 survives a loss, and so does any streak at level 20 itself.
  if (Level() > StartLevel && GetStreak() >= firstBonusThreshold) SetStreak(0);
}

void BoosterStreakMgr::ShowStreakMenu() {
  if (streakMenuRoot) streakMenuRoot->SetActive(true);
}

void BoosterStreakMgr::HideStreakMenu() {
  if (streakMenuRoot) streakMenuRoot->SetActive(false);
}

}  // namespace progression
