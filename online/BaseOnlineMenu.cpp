#include "online/BaseOnlineMenu.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace online {

namespace {

// The fade runs on the tab's own world: clicks arrive between frames, and a test
// may hold two worlds.
engine::Tween Fade(engine::World& world, engine::CanvasGroup& group, float from, float to) {
  const engine::Ref<engine::CanvasGroup> target(&group);
  return world.System<engine::TweenManager>()
      .Value<float>(from, to, BaseOnlineMenu::FadeSeconds,
                    [target](float alpha) {
                      if (target) target->SetAlpha(alpha);
                    })
      .SetTarget(&group);
}

}  // namespace

void BaseOnlineMenu::Show() {
  if (canvasGroup) world().System<engine::TweenManager>().Kill(canvasGroup.Get());
  gameObject().SetActive(true);
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(0);
  Fade(world(), *canvasGroup, 0, 1);
}

void BaseOnlineMenu::Hide() {
  if (!canvasGroup) {
    gameObject().SetActive(false);
    return;
  }
  world().System<engine::TweenManager>().Kill(canvasGroup.Get());
  canvasGroup->SetAlpha(1);
  const engine::Ref<BaseOnlineMenu> self(this);
  Fade(world(), *canvasGroup, 1, 0).OnComplete([self] {
    if (self) self->gameObject().SetActive(false);
  });
}

void BaseOnlineMenu::RemapReferences(const engine::CloneMap& map) { map.Remap(canvasGroup); }

}  // namespace online
