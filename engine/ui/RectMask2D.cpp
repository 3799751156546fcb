/*
 * Tests a screen point against the mask's rectangle in local space; a transform that is no
 * RectTransform lets every point through.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/RectTransform.h"

namespace engine {

bool RectMask2D::ContainsScreenPoint(Vector2 point) const {
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  if (rect == nullptr) return true;
  const Vector3 local = rect->InverseTransformPoint({point.x, point.y, 0.0f});
  return rect->rect().Contains({local.x, local.y});
}

}  // namespace engine
