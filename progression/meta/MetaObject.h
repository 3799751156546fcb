#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "progression/rules/MetaLevelRules.h"

namespace progression::Level {

// Marks a buildable object of a meta level and says what kind it is.
class MetaObject : public engine::Component {
 public:
  MetaObjectType Type = MetaObjectType::Small;

  engine::Renderer* Renderer() const { return gameObject().GetComponent<engine::Renderer>(); }
};

}  // namespace progression::Level
