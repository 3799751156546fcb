/*
 * Spreads the listed elements at equal angles around a circle, taking each one's anchored position
 * and rotation from CirclePlacement.
 */
#include "shell/ui/CircleLayoutUI.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/RectTransform.h"
#include "shell/utilities/CirclePlacement.h"

namespace shell {

void CircleLayoutUI::ArrangeInCircle() {
  const int n = static_cast<int>(elements.size());
  for (int i = 0; i < n; ++i) {
    engine::RectTransform* element = elements[static_cast<std::size_t>(i)].Get();
    // An empty slot still counts in n and leaves a gap: with four slots, the second empty and
    // startAngle 0, the others sit at 0, 180 and 270 degrees.
    if (!element) continue;
    const CirclePlacement p = CirclePlacement::For(i, n, radius, startAngle);
    element->SetAnchoredPosition({p.x, p.y});
    element->SetLocalRotation(rotateOutward ? engine::Quaternion::Euler(0, 0, p.angle)
                                            : engine::Quaternion::identity());
  }
}

}  // namespace shell
