#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points against UI rectangles. `camera` is the camera the rectangle's canvas is
// seen through; null means a screen-space overlay, where world x, y are screen pixels.
struct RectTransformUtility {
  // The screen pixel a world point is drawn at (x, y only).
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
  // Where the ray through the screen point meets the rectangle's plane. False (result
  // untouched) when the ray runs parallel to the plane or the plane is behind it.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const Camera* camera, Vector3& world);
  // The same point in the rectangle's own space (pivot at the origin), x and y.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const Camera* camera, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
};

}  // namespace engine
