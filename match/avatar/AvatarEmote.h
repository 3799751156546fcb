#pragma once

#include "engine/scene/Component.h"

namespace match {

// The face of a head: a slap from the left or from the right. Its looks
// (blend shapes, anger) come with the seated figures; until then it only
// takes the calls.
class AvatarEmote : public engine::Component {
 public:
  void AnimateSlapLeft() {}
  void AnimateSlapRight() {}
};

}  // namespace match
