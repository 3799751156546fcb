/*
 * Gives visible elements their colour, hit test and place on screen. Colour changes raise the
 * change count, which tells whoever draws the element that something is new; the geometry methods
 * convert between screen pixels and the rectangle's local space.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Graphic::SetColor(Color color) {
  // Setting the same colour again must not count as a change.
  if (color == color_) return;
  color_ = color;
  MarkChanged();
}

void Graphic::SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

float Graphic::EffectiveAlpha() const {
  float alpha = color_.a;
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    if (const auto* group = t->GetComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
      // An own alpha of 0.8 under two groups of 0.5 gives 0.2. The multiplication comes before the
      // break, so a group that ignores its parents still applies its own alpha.
      alpha *= group->alpha();
      if (group->ignoreParentGroups) break;
    }
  }
  return alpha;
}

bool Graphic::ContainsScreenPoint(Vector2 point) const {
  const RectTransform* rect = rectTransform();
  if (rect == nullptr) return false;
  const Vector3 local = rect->InverseTransformPoint({point.x, point.y, 0.0f});
  return rect->rect().Contains({local.x, local.y});
}

Vector2 Graphic::ScreenCenter() const {
  const RectTransform* rect = rectTransform();
  if (rect == nullptr) return {};
  const Vector3 world = rect->TransformPoint(Vector3(rect->rect().center()));
  return {world.x, world.y};
}

}  // namespace engine
