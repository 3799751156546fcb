/*
 * Animates a progress label and its fill together, through a routine that interpolates over frame
 * time and passes each step to Set. A widget that ends below full stays visible.
 */
#include "progression/cards/NewCardAppearanceContainer.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace progression {

void NewCardAppearanceContainer::Set(float fraction) {
  // Halves go to the even percent.
  if (fillAmountOutput)
    fillAmountOutput->SetText(std::to_string(static_cast<int>(std::nearbyint(fraction * 100.0f))) + "%");
  if (fillerOutput) fillerOutput->SetFillAmount(fraction);
}

engine::Routine NewCardAppearanceContainer::Init(float startFraction, float endFraction) {
  Set(startFraction);
  if (container) container->SetAlpha(1.0f);
  co_await engine::Wait(0.5f);
  constexpr float Seconds = 0.7f;
  float elapsed = 0;
  while (elapsed < Seconds) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    const float t = std::min(elapsed / Seconds, 1.0f);
    // Halfway, at 0.35 s, a run from 0.2 to 0.6 shows 0.4; the cap on t stops a long frame from
    // overshooting.
    Set(startFraction + (endFraction - startFraction) * t);
  }
  // Lands on the exact end value, free of interpolation rounding.
  Set(endFraction);
  // The margin lets a fraction a hair under 1 still count as full.
  if (endFraction <= 0.99f || !container) co_return;
  co_await engine::Wait(0.3f);
  co_await engine::DoFade(*container, 0.0f, 0.7f);
}

}  // namespace progression
