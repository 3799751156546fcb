#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace progression {

// Wins from level 20 on; five make the extra move free once a match, ten the
// block. Its widget sits on the money room.
class BoosterStreakMgr : public engine::Component {
 public:
  static inline BoosterStreakMgr* Agent = nullptr;
  static constexpr const char* StreakKey = "WinStreak";

  int StartLevel = 20;
  int firstBonusThreshold = 5;
  int secondBonusThreshold = 10;
  bool FirstBonusTaken = false;
  bool SecondBonusTaken = false;
  engine::Ref<engine::GameObject> streakMenuRoot;

  void Init();
  int GetStreak() const;
  void SetStreak(int value);
  void ResetStreak() { SetStreak(0); }
  void RegisterWin();
  // A loss above the start level empties a streak that reached its first bonus.
  void RegisterLose();
  void ShowStreakMenu();
  void HideStreakMenu();

  void OnDestroy() override;
};

}  // namespace progression
