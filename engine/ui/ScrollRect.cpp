/*
 * Scrolls content by shifting its anchored position, with all comparisons made in the viewport's
 * local space. ContentInView gives the content's bounds there; the normalized position is derived
 * from them on demand and not stored. ScrollBy moves first and then lets Clamp pull the content
 * back, while SetNormalizedPosition limits its input beforehand. Both raise onValueChanged only
 * when the position really differs.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

Rect ScrollRect::ContentInView() const {
  const RectTransform* view = View();
  const RectTransform* c = content.Get();
  if (view == nullptr || c == nullptr) return {};
  const auto corners = c->GetWorldCorners();
  // Two opposite corners are enough; taking min and max keeps the rectangle valid under a mirrored
  // scale.
  const Vector3 low = view->InverseTransformPoint(corners[0]);
  const Vector3 high = view->InverseTransformPoint(corners[2]);
  return Rect::MinMaxRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                          std::max(low.y, high.y));
}

Vector2 ScrollRect::normalizedPosition() const {
  const RectTransform* view = View();
  if (view == nullptr || !content) return {};
  const Rect v = view->rect();
  const Rect c = ContentInView();
  const float slackX = c.width - v.width;
  const float slackY = c.height - v.height;
  // With a view from 0 to 100 and content from -50 to 250, the slack is 200 and x is 0.25. Without
  // slack the result is left and top, 0 and 1.
  return {slackX > 0.0f ? (v.xMin() - c.xMin()) / slackX : 0.0f,
          slackY > 0.0f ? (v.yMin() - c.yMin()) / slackY : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  const RectTransform* view = View();
  if (view == nullptr || !content || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
  const Rect v = view->rect();
  const Rect c = ContentInView();
  const float slackX = std::max(0.0f, c.width - v.width);
  const float slackY = std::max(0.0f, c.height - v.height);
  const float x = slackX > 0.0f ? std::clamp(position.x, 0.0f, 1.0f) : 0.0f;
  const float y = slackY > 0.0f ? std::clamp(position.y, 0.0f, 1.0f) : 1.0f;
  // Without slack the content's start edge lines up with the viewport's.
  const float targetXMin = v.xMin() - x * slackX;
  const float targetYMin = slackY > 0.0f ? v.yMin() - y * slackY : v.yMax() - c.height;
  const Vector2 before = normalizedPosition();
  MoveContent({targetXMin - c.xMin(), targetYMin - c.yMin()});
  const Vector2 after = normalizedPosition();
  if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::MoveContent(Vector2 localDelta) {
  if (RectTransform* c = content.Get()) c->SetAnchoredPosition(c->anchoredPosition() + localDelta);
}

void ScrollRect::ScrollBy(Vector2 screenDelta) {
  const RectTransform* view = View();
  if (view == nullptr || !content || !isActiveAndEnabled()) return;
  // Screen pixels become viewport units: 30 pixels at scale 1.5 move 20. A switched-off axis or a
  // zero scale moves nothing.
  const Vector3 scale = view->lossyScale();
  const Vector2 local{horizontal && scale.x != 0.0f ? screenDelta.x / scale.x : 0.0f,
                      vertical && scale.y != 0.0f ? screenDelta.y / scale.y : 0.0f};
  const Vector2 before = normalizedPosition();
  MoveContent(local);
  Clamp();
  // Read after Clamp, so pushing against an end raises no event.
  const Vector2 after = normalizedPosition();
  if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::Clamp() {
  const RectTransform* view = View();
  if (view == nullptr || !content) return;
  const Rect v = view->rect();
  const Rect c = ContentInView();
  Vector2 delta;
  if (c.width <= v.width) {
    delta.x = v.xMin() - c.xMin();
  } else {
    // For a view from 0 to 100 and content 300 wide, xMin must lie in -200..0, so 20 gives a delta
    // of -20. Narrower content is handled apart because the bounds would be reversed, which
    // std::clamp does not allow.
    delta.x = std::clamp(c.xMin(), v.xMax() - c.width, v.xMin()) - c.xMin();
  }
  if (c.height <= v.height) {
    // Shorter content is pinned to the top edge.
    delta.y = (v.yMax() - c.height) - c.yMin();
  } else {
    delta.y = std::clamp(c.yMin(), v.yMax() - c.height, v.yMin()) - c.yMin();
  }
  MoveContent(delta);
}

}  // namespace engine
