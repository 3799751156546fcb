#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasScaleMode.h"

namespace engine {

// The root of a screen-space UI. Lays its RectTransform over the whole screen, scaled so
// that the UI is authored at `referenceResolution` (portrait phone by default); its world
// space is then screen pixels. Canvases draw in `sortingOrder` (higher on top); a nested
// canvas follows its parent's order unless `overrideSorting` is set.
class Canvas final : public Component {
 public:
  Vector2 referenceResolution{1242.0f, 2688.0f};
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  // 0 fits the width, 1 the height; in between blends the two (logarithmically).
  float matchWidthOrHeight = 0.0f;
  // For ConstantPixelSize.
  float scaleFactor = 1.0f;
  int sortingOrder = 0;
  bool overrideSorting = false;

  // Pixels per canvas unit on a screen of this size.
  float ScaleFor(float screenWidth, float screenHeight) const;
  // A root canvas, or a nested one with its own sorting.
  bool IsSortingRoot() const;
  // Fits a root canvas's rectangle to the screen (the UI system does this every frame).
  void FitToScreen(float screenWidth, float screenHeight);

  void Awake() override;
  void OnEnable() override;
};

}  // namespace engine
