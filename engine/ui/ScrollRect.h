#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Scrolls `content` inside `viewport` (its own rectangle when unset) by dragging, kept
// within bounds. normalizedPosition is (0, 0) with the content's bottom-left corner in view
// and (1, 1) with its top-right one; content no larger than the viewport stays at its
// start (left, top). The content is expected to be a child of the viewport.
class ScrollRect final : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  UiEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  // Moves the content by a delta in screen pixels, as a drag does.
  void ScrollBy(Vector2 screenDelta);

  bool TakesDrags() const override { return true; }
  void OnDrag(const PointerEvent& e) override { ScrollBy(e.delta); }

 private:
  RectTransform* View() const;
  // How far the content can move each way (content size beyond the viewport).
  Rect ContentInView() const;
  void MoveContent(Vector2 localDelta);
  void Clamp();
};

}  // namespace engine
