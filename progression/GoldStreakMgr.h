#pragma once

#include "engine/Component.h"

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

  void OnDestroy() override;
};

}  // namespace progression
