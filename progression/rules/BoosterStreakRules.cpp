/*
 * Works out the streak widget's look and which bonus panel is due, without changing any state.
 */
#include "progression/rules/BoosterStreakRules.h"

#include <algorithm>

namespace progression {

BoosterStreakRules::Look BoosterStreakRules::LookFor(int level, int streak) const {
  Look look;
  look.locked = level <= startLevel;
  if (look.locked) return look;
  look.animateFill = streak > 0 && streak <= BarSteps;
  look.fill = look.animateFill ? static_cast<float>(streak) / static_cast<float>(BarSteps) : 0.0f;
  // At streak 10 the bar both fills to 1.0 and shows the full picture; from 11 only the picture
  // remains.
  look.filledImage = streak > BarSteps - 1;
  look.firstIconAlpha = streak > firstBonusThreshold ? LitIconAlpha : UnlitIconAlpha;
  look.secondIconAlpha = streak > secondBonusThreshold ? LitIconAlpha : UnlitIconAlpha;
  look.litStars = std::max(streak, 0);
  return look;
}

BoosterStreakRules::Bonus BoosterStreakRules::BonusToGrant(int streak, bool firstTaken,
                                                           bool secondTaken) const {
  // Exact match: at streak 6 the first bonus is no longer offered, even if never taken.
  if (streak == firstBonusThreshold && !firstTaken) return Bonus::First;
  if (streak == secondBonusThreshold && !secondTaken) return Bonus::Second;
  return Bonus::None;
}

}  // namespace progression
