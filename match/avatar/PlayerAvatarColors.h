#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace match {

// The shirt and sleeve colours a figure may wear (scene data; no seat picks
// one yet).
class PlayerAvatarColors : public engine::Component {
 public:
  std::vector<engine::Color> shirtColors;
  std::vector<engine::Color> sleevesColors;
};

}  // namespace match
