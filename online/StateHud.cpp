#include "online/StateHud.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace online {

void StateHud::ShowState(State state) {
  gameObject().SetActive(true);
  DestroyShown();
  engine::GameObject* templateObject = nullptr;
  switch (state) {
    case State::Error:
      templateObject = error.Get();
      break;
    case State::Ready:
      templateObject = ready.Get();
      break;
    case State::Connecting:
      templateObject = connecting.Get();
      break;
  }
  if (!templateObject) return;
  engine::GameObject& copy = world().Instantiate(*templateObject, &transform());
  activeWindow = &copy;
  copy.SetActive(true);
  copy.transform().SetLocalScale({0, 0, 0});
  const engine::Ref<engine::GameObject> shown(&copy);
  world()
      .System<engine::TweenManager>()
      .Value<float>(0, 1, PopSeconds,
                    [shown](float scale) {
                      if (shown) shown->transform().SetLocalScale({scale, scale, scale});
                    })
      .SetEase(engine::Ease::OutBack)
      .SetTarget(&copy.transform());
}

void StateHud::Hide() {
  DestroyShown();
  gameObject().SetActive(false);
}

void StateHud::DestroyShown() {
  if (!activeWindow) return;
  world().System<engine::TweenManager>().Kill(&activeWindow->transform());
  activeWindow->SetActive(false);
  world().Destroy(activeWindow.Get());
  activeWindow = nullptr;
}

void StateHud::RemapReferences(const engine::CloneMap& map) {
  map.Remap(connecting);
  map.Remap(ready);
  map.Remap(error);
  map.Remap(activeWindow);
}

}  // namespace online
