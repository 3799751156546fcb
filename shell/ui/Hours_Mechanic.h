#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace shell {

// A clock whose hands follow the device's local time.
class Hours_Mechanic : public engine::Component {
 public:
  engine::Ref<engine::Transform> hours;
  engine::Ref<engine::Transform> minutes;
  engine::Ref<engine::Transform> seconds;

  void Update() override;
};

}  // namespace shell
