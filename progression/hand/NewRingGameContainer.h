#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace progression {

// One collectible ring's counter: "n/target" while pieces are missing, its
// complete line once they are all there.
class NewRingGameContainer : public engine::Component {
 public:
  engine::Ref<engine::Label> completeOutput;
  engine::Ref<engine::GameObject> completeText;
  engine::Ref<engine::GameObject> toComleteText;
  int ringId = 0;

  // Shows the ring's saved count.
  void Init();

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression
