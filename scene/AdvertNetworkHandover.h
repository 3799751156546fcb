#pragma once

#include "engine/scene/Component.h"

namespace platform {
class AdsAdapter;
}

namespace engine {
class World;
}

namespace scene {

// Hands the in-house advert network to the process's SDK for as long as the scene's
// world lives. The SDK outlives every world (it is a process-wide object, torn down
// among the static objects at exit, in no order we choose), while the network's
// collectors hang on the game's analytics events; so the world takes the network back
// when it ends, and nothing of it is left to shut down after main returns.
class AdvertNetworkHandover : public engine::Component {
 public:
  static AdvertNetworkHandover& Build(engine::World& world);

  void OnDestroy() override;

 private:
  const platform::AdsAdapter* handed_ = nullptr;
};

}  // namespace scene
