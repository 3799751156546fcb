#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// A visible UI element (Image, Label): a colour over its RectTransform's rectangle. Only
// graphics with `raycastTarget` catch the pointer. The front end draws them; changeCount
// rises with every visible change.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color);
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha);
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour's alpha times every canvas group above (up to an ignoreParentGroups one).
  float EffectiveAlpha() const;
  // Whether the point (screen pixels) falls in the element's rectangle.
  virtual bool ContainsScreenPoint(Vector2 point) const;
  // The rectangle's centre in screen pixels.
  Vector2 ScreenCenter() const;

  std::uint64_t changeCount() const { return changes_; }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  void MarkChanged() { ++changes_; }

 private:
  Color color_ = Color::white();
  std::uint64_t changes_ = 0;
};

}  // namespace engine
