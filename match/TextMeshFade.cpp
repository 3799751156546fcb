#include "match/TextMeshFade.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

namespace match {

void SetTextAlpha(engine::TextMesh& text, float alpha) {
  engine::Color color = text.color();
  color.a = alpha;
  text.SetColor(color);
}

engine::Tween DoTextFade(engine::TextMesh& text, float alpha, float duration) {
  const engine::Ref<engine::TextMesh> target(&text);
  return engine::Tweens::To<float>([target] { return target ? target->color().a : 0.0f; },
                                   [target](float a) {
                                     if (target) SetTextAlpha(*target, a);
                                   },
                                   alpha, duration)
      .SetTarget(&text);
}

}  // namespace match
