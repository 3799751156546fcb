#include "progression/meta/MetaFillView.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace progression::Level {

void MetaFillView::LateUpdate() {
  if (!shell || !solid) return;
  engine::Material& look = shell->material();
  const float fill = std::clamp(look.GetFloat(fillProp), 0.0f, 1.0f);
  if (fill == _shown) return;
  if (_shown < 0) _outlineAlpha = look.color().a;
  _shown = fill;
  engine::Transform& t = solid->transform();
  solid->gameObject().SetActive(fill > 0.001f);
  // The unit shapes stand centred on their origin: the solid keeps its foot on the floor.
  t.SetLocalScale({0.96f, 0.96f * fill, 0.96f});
  t.SetLocalPosition({0, -0.48f + 0.48f * fill, 0});
  // The outline fades as the object fills, so a finished object shows its own colour.
  engine::Color outline = look.color();
  outline.a = _outlineAlpha * (1 - fill);
  look.SetColor(outline);
  engine::Color color = look.GetColor(colorProp);
  color.a = 1;
  solid->material().SetColor(color);
}

void MetaFillView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(shell);
  map.Remap(solid);
}

}  // namespace progression::Level
