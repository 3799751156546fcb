#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFor(float screenWidth, float screenHeight) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0.0f ||
      screenHeight <= 0.0f) {
    return 1.0f;
  }
  const float w = std::log2(screenWidth / referenceResolution.x);
  const float h = std::log2(screenHeight / referenceResolution.y);
  return std::exp2(w + (h - w) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

bool Canvas::IsSortingRoot() const {
  if (overrideSorting) return true;
  const Transform* parent = transform().parent();
  return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

void Canvas::FitToScreen(float screenWidth, float screenHeight) {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  // Only the top canvas of a UI; a scene object may hold it (a screen that goes
  // with its owner), placed at the world's origin.
  const Transform* parent = transform().parent();
  if (rect == nullptr || (parent != nullptr && parent->GetComponentInParent<Canvas>(true) != nullptr)) return;
  const float scale = ScaleFor(screenWidth, screenHeight);
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({screenWidth * 0.5f, screenHeight * 0.5f});
  rect->SetSizeDelta({screenWidth / scale, screenHeight / scale});
  rect->SetLocalScale({scale, scale, 1.0f});
  rect->SetLocalRotation(Quaternion::identity());
}

// Placed at once, so code that builds a screen reads the right sizes before the first frame.
void Canvas::Awake() {
  const Screen& screen = world().System<Screen>();
  FitToScreen(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
}

}  // namespace engine

namespace engine {

void Canvas::OnEnable() { world().System<UiSystem>().Register(*this); }

}  // namespace engine
