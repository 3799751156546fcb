#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace progression::MetaLevel {

// A reward ring as the meta shows it on its way to the hand: a band in the
// colour of its metal and a stone in the colour of its gem.
class MetaRingLook : public engine::Component {
 public:
  engine::Ref<engine::Renderer> band;
  engine::Ref<engine::Renderer> stone;

  void Show(int metal, int gem);
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression::MetaLevel
