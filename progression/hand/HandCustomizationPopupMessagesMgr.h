#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace shell {
class PartsPool;
}

namespace progression {

// Shows ring names over the hand screen, each from a pooled label.
class HandCustomizationPopupMessagesMgr : public engine::Component {
 public:
  static constexpr float Lift = 50.0f;
  // Kept between a name and the screen's edge.
  static constexpr float Margin = 30.0f;

  engine::Ref<shell::PartsPool> messagesPool;

  void Init();
  // The name 50 units above the screen point of `pos`.
  void Add(engine::Vector3 pos, const std::string& message);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression
