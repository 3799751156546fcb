#include "online/TabsManager.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "online/BaseOnlineMenu.h"

namespace online {

namespace {

void Resize(engine::World& world, engine::Image& button, engine::Vector2 to) {
  auto& rect = static_cast<engine::RectTransform&>(button.transform());
  const engine::Ref<engine::Image> target(&button);
  const engine::Vector2 from = rect.sizeDelta();
  world.System<engine::TweenManager>()
      .Value<float>(0, 1, TabsManager::ResizeSeconds,
                    [target, from, to](float t) {
                      if (!target) return;
                      static_cast<engine::RectTransform&>(target->transform())
                          .SetSizeDelta({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                    })
      .SetTarget(&rect);
}

}  // namespace

void TabsManager::SwitchToTab(int index) {
  engine::TweenManager& tweens = world().System<engine::TweenManager>();
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const bool chosen = static_cast<int>(i) == index;
    engine::Image* button = i < tabButtons.size() ? tabButtons[i].Get() : nullptr;
    if (button) tweens.Kill(&button->transform());
    if (BaseOnlineMenu* tab = tabs[i].Get()) chosen ? tab->Show() : tab->Hide();
    if (!button) continue;
    const std::string& sprite = chosen ? activeSprite : inactiveSprite;
    if (!sprite.empty()) button->SetSprite(sprite);
    button->SetColor(chosen ? activeColor : inactiveColor);
    Resize(world(), *button, chosen ? activeSize : inactiveSize);
  }
  _active = index;
}

void TabsManager::RemapReferences(const engine::CloneMap& map) {
  for (auto& tab : tabs) map.Remap(tab);
  for (auto& button : tabButtons) map.Remap(button);
}

}  // namespace online
