#pragma once

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/Ref.h"
#include "engine/Tweens.h"
#include "engine/Vector2.h"

namespace shell {

// Tweens of UI values, each tagged with its widget and harmless once the
// widget is gone.
struct UiTweens {
  static engine::Tween Fill(engine::Image& image, float to, float duration) {
    const engine::Ref<engine::Image> target(&image);
    return engine::Tweens::To<float>([target] { return target ? target->fillAmount() : 0.0f; },
                                     [target](float v) {
                                       if (target) target->SetFillAmount(v);
                                     },
                                     to, duration)
        .SetTarget(&image);
  }

  static engine::Tween Fade(engine::Image& image, float to, float duration) {
    const engine::Ref<engine::Image> target(&image);
    return engine::Tweens::To<float>([target] { return target ? target->alpha() : 0.0f; },
                                     [target](float v) {
                                       if (target) target->SetAlpha(v);
                                     },
                                     to, duration)
        .SetTarget(&image);
  }

  static engine::Tween Fade(engine::CanvasGroup& group, float to, float duration) {
    const engine::Ref<engine::CanvasGroup> target(&group);
    return engine::Tweens::To<float>([target] { return target ? target->alpha() : 0.0f; },
                                     [target](float v) {
                                       if (target) target->SetAlpha(v);
                                     },
                                     to, duration)
        .SetTarget(&group);
  }

  static engine::Tween FlexibleSize(engine::LayoutElement& layout, engine::Vector2 to, float duration) {
    const engine::Ref<engine::LayoutElement> target(&layout);
    return engine::Tweens::To<engine::Vector2>(
               [target] { return target ? engine::Vector2{target->flexibleWidth, target->flexibleHeight}
                                        : engine::Vector2{}; },
               [target](engine::Vector2 v) {
                 if (!target) return;
                 target->flexibleWidth = v.x;
                 target->flexibleHeight = v.y;
               },
               to, duration)
        .SetTarget(&layout);
  }
};

}  // namespace shell
