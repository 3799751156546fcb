#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace progression {

// The bar between two level badges, coloured by whether the player has reached the second.
class LevelsOutputConnector : public engine::Component {
 public:
  engine::Color completeColor = engine::Color::FromBytes(47, 174, 79);
  engine::Color incompleteColor = engine::Color::FromBytes(58, 63, 107);

  void Init(bool isComplete);
};

}  // namespace progression
