#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace progression::Tessivar {

// One multiplier on the streak's slider: lit with a tick once the slider
// reaches it, with a little punch when it lights up.
class MultiplierIcon : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> tickObject;
  std::string enabledSprite = "star";
  std::string disabledSprite = "disc";
  bool isActive = false;

  void SetActive(bool active);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression::Tessivar
