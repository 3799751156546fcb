/*
 * Picks what the streak widget shows and lays out its icons.
 */
#include "progression/rules/GoldStreakRules.h"

namespace progression {

GoldStreakRules::WidgetLook GoldStreakRules::Look(int level, int streak, bool tutorialShown) {
  if (level < StartLevel) return WidgetLook::Nothing;
  // Past StartLevel the explanation no longer appears, even if it was never shown.
  if (level == StartLevel && streak > 0 && !tutorialShown) return WidgetLook::Tutorial;
  return WidgetLook::Icons;
}

std::vector<GoldStreakRules::Icon> GoldStreakRules::Icons(int streak) {
  std::vector<Icon> icons;
  const int shown = Clamp(streak);
  for (int a = 0; a < shown; ++a) {
    // A streak of 2 gives indexes 1 and 2, scales 1.0 and 1.1, delays 0 and 0.5.
    icons.push_back(
        {MaxStreak - shown + a, 1.0f + 0.1f * static_cast<float>(a), 0.5f * static_cast<float>(a)});
  }
  return icons;
}

}  // namespace progression
