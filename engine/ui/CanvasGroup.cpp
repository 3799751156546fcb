/*
 * Stores the group's alpha clamped to 0 to 1; NaN or infinity keeps the old value.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : alpha_;
}

}  // namespace engine
