#pragma once

#include "engine/scene/Component.h"

namespace progression {

// Consecutive bot-match wins from level 10, held in 0..3: the number of gold
// centers on the next board.
class GoldStreakMgr : public engine::Component {
 public:
  static inline GoldStreakMgr* Agent = nullptr;
  static constexpr const char* StreakKey = "GoldStreak";
  static constexpr int MinStreak = 0;
  static constexpr int MaxStreak = 3;

  void Init();
  int GetStreak() const;
  void SetStreak(int value);
  // After the win flow raised the level: counts from level 10 on.
  void RegisterWin();
  void RegisterLose() { SetStreak(0); }
  // Golden centers on a board: the streak from level index 10 on.
  int GetGoldCellCountForLevel(int levelIndex) const { return levelIndex < 10 ? 0 : GetStreak(); }

  void OnDestroy() override;
};

}  // namespace progression
