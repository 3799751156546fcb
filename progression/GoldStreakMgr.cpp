/*
 * Keeps the win streak in the preferences and nowhere else, so each read and write goes through
 * the store. Reads clamp as well as writes: a stored 7 reads as 3.
 */
#include "progression/GoldStreakMgr.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/LevelMgr.h"
#include "shell/Stores.h"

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

int GoldStreakMgr::GetStreak() const {
  return std::clamp(shell::Prefs().GetInt(StreakKey, 0), MinStreak, MaxStreak);
}

void GoldStreakMgr::SetStreak(int value) {
  shell::Prefs().SetInt(StreakKey, std::clamp(value, MinStreak, MaxStreak));
  shell::Prefs().Save();
}

void GoldStreakMgr::RegisterWin() {
  // Without a level manager the level counts as 1, so the win is not registered.
  const int level = match::LevelMgr::Agent ? match::LevelMgr::Agent->GetLevel() : 1;
  if (level < 10) return;
  const int streak = GetStreak();
  // A streak of 3 skips the write.
  if (streak <= 2) SetStreak(streak + 1);
}

}  // namespace progression
