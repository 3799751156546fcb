#pragma once

#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A value between minValue and maxValue, set by pressing or dragging along the slider's
// rectangle. `fillRect`, when set, is stretched to show the value.
class Slider final : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // A reversed range is swapped.
  void SetRange(float min, float max);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  bool TakesDrags() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  void Set(float value, bool notify);
  void SetFromPointer(Vector2 screenPoint);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace engine
