#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace progression::Level {

// How a buildable object shows its fill: its own renderer draws the unbuilt
// shape, pale and see-through, and `solid` (a copy of the shape inside it)
// rises from the bottom in the object's colour as the fill goes from 0 to 1.
class MetaFillView : public engine::Component {
 public:
  engine::Ref<engine::Renderer> shell;
  engine::Ref<engine::Renderer> solid;
  std::string fillProp = "_Flow01";
  std::string colorProp = "_TransitionColor";

  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  float _shown = -1;
  float _outlineAlpha = 1;
};

}  // namespace progression::Level
