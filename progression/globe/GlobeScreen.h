#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace progression::Globe {

class GlobeViewController;

// The screen that holds the globe of landmarks: the money room opens it, its
// back button returns there. The globe starts itself the first time it is on.
class GlobeScreen : public engine::Component {
 public:
  static inline GlobeScreen* Agent = nullptr;

  engine::Ref<engine::GameObject> globe;
  engine::Ref<GlobeViewController> controller;

  // The globe, its camera and its overlay under a new object, off until opened.
  static GlobeScreen& Build(engine::World& world);

  void Open();
  void Close();
  bool IsOpen() const;

  void Awake() override { Agent = this; }
  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace progression::Globe
