#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "shell/ScrollMenuType.h"

namespace scene {

// A screen that is shown exactly while its tab is the current one.
class PlaceholderNavBarScreen : public engine::Component {
 public:
  shell::ScrollMenuType ScrollMenuType = shell::ScrollMenuType::None;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::EventToken _subscription = 0;
};

}  // namespace scene
