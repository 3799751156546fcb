#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Implemented by UI components that react to the pointer. The UI system hands a press to
// the nearest handler at or above the hit element: clicks to the nearest that takes
// clicks, drags to the nearest that takes drags.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual bool TakesClicks() const { return false; }
  virtual bool TakesDrags() const { return false; }

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
