#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace online {

// The network test scene's own small screen: a badge in this peer's side's colour
// (grey before a connection gives one) and one that lights up while connected.
class NetworkTestScreen : public engine::Component {
 public:
  engine::Ref<engine::Image> localSide;
  engine::Ref<engine::Image> connection;

  void Update() override;
};

}  // namespace online
