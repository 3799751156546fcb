#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Lines up the active children of its rectangle along one axis, in sibling order, with
// padding and spacing. Children sizes come from their LayoutElement (preferred, then
// flexible share of what is left) when the group controls that axis; a label without a
// LayoutElement prefers its text's size. The UI system lays out every frame.
class LayoutGroup : public Component {
 public:
  struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  Padding padding;
  float spacing = 0.0f;
  // Where children sit when they do not fill the group: 0 start, 0.5 middle, 1 end,
  // per axis (x from the left, y from the top).
  Vector2 childAlignment{0.0f, 0.0f};
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void SetLayoutNow();
  void OnEnable() override;

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
  LayoutGroup(const LayoutGroup&) = default;

 private:
  struct Sizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
  };
  static Sizes SizesOf(const RectTransform& child, int axis);

  bool vertical_;
};

}  // namespace engine
