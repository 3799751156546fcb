/*
 * Keeps a number within a range and mirrors it in the anchors of a fill rectangle. Setters, range
 * changes and pointer input all end in Set, which limits the value, redraws the fill and raises
 * the event. Pointer input is first turned into a 0 to 1 fraction along the slider's direction.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetRange(float min, float max) {
  // A NaN or infinite bound leaves the old range; ordering the two keeps std::clamp in Set valid,
  // which needs min <= max.
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  // Refits the current value, so narrowing 0..10 to 0..5 with value 8 gives 5 and raises the
  // event.
  Set(value_, true);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

void Slider::Set(float value, bool notify) {
  if (!std::isfinite(value)) return;
  value = std::clamp(value, min_, max_);
  if (wholeNumbers) value = std::round(value);
  const bool changed = value != value_;
  value_ = value;
  // Runs even when the value is unchanged, so a new fillRect or direction shows at the next Set.
  // With range 0..10 and value 2.5, t is 0.25: LeftToRight fills anchors 0 to 0.25, RightToLeft
  // 0.75 to 1.
  if (RectTransform* fill = fillRect.Get()) {
    const float t = normalizedValue();
    switch (direction) {
      case Direction::LeftToRight:
        fill->SetAnchorMin({0.0f, 0.0f}), fill->SetAnchorMax({t, 1.0f});
        break;
      case Direction::RightToLeft:
        fill->SetAnchorMin({1.0f - t, 0.0f}), fill->SetAnchorMax({1.0f, 1.0f});
        break;
      case Direction::BottomToTop:
        fill->SetAnchorMin({0.0f, 0.0f}), fill->SetAnchorMax({1.0f, t});
        break;
      case Direction::TopToBottom:
        fill->SetAnchorMin({0.0f, 1.0f - t}), fill->SetAnchorMax({1.0f, 1.0f});
        break;
    }
  }
  // Last, so listeners find the value and the fill already updated.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetFromPointer(Vector2 screenPoint) {
  if (!IsInteractable()) return;
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  if (rect == nullptr) return;
  const Vector3 local = rect->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
  const Rect r = rect->rect();
  float t = 0.0f;
  switch (direction) {
    case Direction::LeftToRight:
      // With r.x = -100 and r.width = 200, a local x of 50 gives (50 + 100) / 200 = 0.75.
      t = (local.x - r.x) / r.width;
      break;
    case Direction::RightToLeft:
      t = 1.0f - (local.x - r.x) / r.width;
      break;
    case Direction::BottomToTop:
      t = (local.y - r.y) / r.height;
      break;
    case Direction::TopToBottom:
      t = 1.0f - (local.y - r.y) / r.height;
      break;
  }
  // A rectangle of zero size divides by zero and is ignored here; dragging past an end holds the
  // value at that end.
  if (std::isfinite(t)) SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.position); }

void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }

}  // namespace engine
