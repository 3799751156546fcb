#include "progression/streaks/GoldStreakMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/LevelMgr.h"
#include "progression/rules/GoldStreakRules.h"
#include "shell/saved/Stores.h"

namespace progression {

void GoldStreakMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  if (shell::Prefs().GetInt(StreakKey, 0) < 0) SetStreak(0);
}

void GoldStreakMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

int GoldStreakMgr::GetStreak() const { return GoldStreakRules::Clamp(shell::Prefs().GetInt(StreakKey, 0)); }

void GoldStreakMgr::SetStreak(int value) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(StreakKey, GoldStreakRules::Clamp(value)).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

void GoldStreakMgr::RegisterWin() {
  const int level = match::LevelMgr::Current();
  SetStreak(GoldStreakRules::AfterWin(GetStreak(), level));
}

void GoldStreakMgr::RegisterLose() { SetStreak(GoldStreakRules::AfterLose()); }

int GoldStreakMgr::GetGoldCellCountForLevel(int levelIndex) const {
  return GoldStreakRules::GoldCellCount(levelIndex, GetStreak());
}

}  // namespace progression
