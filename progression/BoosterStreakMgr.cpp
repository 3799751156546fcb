#include "progression/BoosterStreakMgr.h"

#include "engine/GameObject.h"
#include "engine/World.h"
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
  FirstBonusTaken = streak > firstBonusThreshold;
  SecondBonusTaken = streak > secondBonusThreshold;
}

void BoosterStreakMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

int BoosterStreakMgr::GetStreak() const { return shell::Prefs().GetInt(StreakKey, 0); }

void BoosterStreakMgr::ShowStreakMenu() {
  if (streakMenuRoot) streakMenuRoot->SetActive(true);
}

void BoosterStreakMgr::HideStreakMenu() {
  if (streakMenuRoot) streakMenuRoot->SetActive(false);
}

}  // namespace progression
