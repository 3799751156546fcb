#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
}

namespace match {

class RPSGameMgr;

// One sign button of the panel: a tap picks its sign (0 rock, 1 paper,
// 2 scissors) in the first-move game.
class RPSButton : public engine::Component {
 public:
  engine::Ref<match::RPSGameMgr> RPSGameMgr;
  int moveId = 0;

  void Start() override;
  void OnClick();

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace match
