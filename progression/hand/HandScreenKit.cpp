#include "progression/hand/HandScreenKit.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace progression {

engine::RectTransform& HandScreenKit::Rect(engine::GameObject& object) {
  return static_cast<engine::RectTransform&>(object.transform());
}

void HandScreenKit::Stretch(engine::GameObject& object) {
  engine::RectTransform& rect = Rect(object);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

void HandScreenKit::Anchor(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 position) {
  engine::RectTransform& rect = Rect(object);
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetAnchoredPosition(position);
}

std::shared_ptr<engine::Material> HandScreenKit::Colour(const std::string& name, engine::Color color) {
  auto material = engine::Material::Create(name);
  material->SetColor(color);
  return material;
}

}  // namespace progression
