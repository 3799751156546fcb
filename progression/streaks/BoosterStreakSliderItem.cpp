#include "progression/streaks/BoosterStreakSliderItem.h"

#include "engine/ui/Image.h"
#include "progression/rules/BoosterStreakRules.h"

namespace progression {

void BoosterStreakSliderItem::SetActive(bool active) {
  if (ActiveStar)
    ActiveStar->SetAlpha(active ? BoosterStreakRules::LitStarAlpha : BoosterStreakRules::UnlitStarAlpha);
}

}  // namespace progression
