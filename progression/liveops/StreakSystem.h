#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "progression/liveops/TessivarGameplayFeature.h"

namespace progression::Tessivar {

class StreakSystemUI;

// The race's win-streak multiplier, 1 to 5 in steps of 0.5: every win in a
// running race raises it, a loss or the start or end of a race puts it back
// to 1, and outside a race it stays 1. Saved under "streak" on every change.
class StreakSystem : public TessivarGameplayFeature {
 public:
  static constexpr const char* StreakKey = "streak";

  static inline engine::Event<float> onStreakChanged;
  static inline engine::Event<> onStreakDisplayed;
  static inline float streak = 1;
  static inline float lastDisplayedStreak = 1;

  engine::Ref<StreakSystemUI> streakSystemUI;

  void Init();
  void IncreaseStreak();
  void ResetStreak();
  void SetStreak(float newStreak);
  static void StreakDisplayed() { lastDisplayedStreak = streak; }

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression::Tessivar
