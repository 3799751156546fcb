#include "progression/hand/HandCustomizationMessage.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"

namespace progression {
namespace {

engine::RectTransform& Rect(const engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

}  // namespace

void HandCustomizationMessage::Init(const std::string& message) {
  if (auto* label = GetComponent<engine::Label>()) label->SetText(message);
  _tl = 0;
  _initialPos = Rect(*this).anchoredPosition();
  UpdateStats();
}

void HandCustomizationMessage::UpdateStats() {
  if (_tl > LifeSeconds) {
    gameObject().SetActive(false);
    return;
  }
  auto* label = GetComponent<engine::Label>();
  if (_tl < GrowSeconds) {
    // Halves go to the even size, as the rounding the design names does.
    if (label) label->SetFontSize(std::nearbyint(_tl / GrowSeconds * FontSize));
  } else {
    if (label) label->SetFontSize(FontSize);
    Rect(*this).SetAnchoredPosition(_initialPos + engine::Vector2{0, (_tl - GrowSeconds) * RiseSpeed});
  }
  const float alpha = _tl < FadeFrom ? 1.0f : 1.0f - (_tl - FadeFrom) / (LifeSeconds - FadeFrom);
  if (label) label->SetColor({1, 1, 1, alpha});
}

void HandCustomizationMessage::Update() {
  _tl += engine::Time::deltaTime();
  UpdateStats();
}

}  // namespace progression
