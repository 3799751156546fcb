#pragma once

#include "engine/scene/Component.h"

namespace shell {

// A notification badge that bounces between two heights forever.
class NotificationAnimation : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace shell
