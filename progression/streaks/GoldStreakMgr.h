#pragma once

#include "engine/scene/Component.h"

namespace progression {

// Consecutive bot-match wins from level 10, held in 0..3: the number of gold
// centers on the next offline board (GoldStreakRules). The win flow calls
// RegisterWin after it raised the level, RegisterLose on a loss and when the
// game quits during a bot match.
class GoldStreakMgr : public engine::Component {
 public:
  static inline GoldStreakMgr* Agent = nullptr;
  static constexpr const char* StreakKey = "GoldStreak";
  static constexpr int MinStreak = 0;
  static constexpr int MaxStreak = 3;

  void Init();
  // What the board's recipe takes as its gold streak.
  int GetStreak() const;
  void SetStreak(int value);
  void RegisterWin();
  void RegisterLose();
  // Golden centers on a board of this 0-based level index.
  int GetGoldCellCountForLevel(int levelIndex) const;

  void OnDestroy() override;
};

}  // namespace progression
