#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace progression {

// One item of the ring store: the rings it would sell and its product. Buying is
// not open yet: its button answers with a pulse and a click only.
class HandCustomizationStoreElement : public engine::Component {
 public:
  engine::Ref<engine::Button> buyButton;
  // One ring each: x the metal, y the gem.
  std::vector<engine::Vector2> ringsToBuy;
  std::string productId;

  void Init() {}

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression
