#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace progression {

// The world map that replaces the upgrade board when the new meta is on.
class MetaWorldMgr : public engine::Component {
 public:
  static inline MetaWorldMgr* Agent = nullptr;
  engine::Ref<engine::GameObject> worldMap;

  void Init() { Agent = this; }
  void Show();
  void Hide();

  void OnDestroy() override {
    if (Agent == this) Agent = nullptr;
  }
};

}  // namespace progression
