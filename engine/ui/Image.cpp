/*
 * Changes the sprite and fill amount, raising the change count only when the stored value differs.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetSprite(std::string spriteId) {
  if (spriteId == sprite_) return;
  sprite_ = std::move(spriteId);
  MarkChanged();
}

void Image::SetFillAmount(float amount) {
  if (!std::isfinite(amount)) return;
  amount = std::clamp(amount, 0.0f, 1.0f);
  // Compared after clamping, so 1.5 on a full image is no change.
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  MarkChanged();
}

}  // namespace engine
