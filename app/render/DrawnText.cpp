#include "app/render/DrawnText.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace app {

std::string PathOf(const engine::Transform& t) {
  std::string path = t.gameObject().name();
  for (const engine::Transform* p = t.parent(); p != nullptr; p = p->parent())
    path = p->gameObject().name() + "/" + path;
  return path;
}

void GrowInk(engine::Rect& ink, bool& any, const float xs[4], const float ys[4]) {
  float x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
  float y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
  if (any) {
    x0 = std::min(x0, ink.xMin()), y0 = std::min(y0, ink.yMin());
    x1 = std::max(x1, ink.xMax()), y1 = std::max(y1, ink.yMax());
  }
  ink = engine::Rect::MinMaxRect(x0, y0, x1, y1);
  any = true;
}

}  // namespace app
