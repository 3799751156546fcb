#include "scene/PlaceholderNavBarScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "shell/NavBarEvents.h"

namespace scene {

using shell::NavBarEvents;

void PlaceholderNavBarScreen::Awake() {
  const engine::Ref<PlaceholderNavBarScreen> self = engine::Ref<PlaceholderNavBarScreen>(this);
  _subscription =
      NavBarEvents::OnScrollFromTo.Subscribe([self](shell::ScrollMenuType from, shell::ScrollMenuType to) {
        if (!self) return;
        if (to == self->ScrollMenuType || from == self->ScrollMenuType) {
          self->gameObject().SetActive(to == self->ScrollMenuType);
        }
      });
  gameObject().SetActive(false);
}

void PlaceholderNavBarScreen::OnDestroy() {
  if (_subscription) NavBarEvents::OnScrollFromTo.Unsubscribe(_subscription);
}

}  // namespace scene
