#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace match {

// The three bones of one finger of a rigged hand, from the knuckle out. Any
// may be missing: a hand rigged with fewer bones still poses the rest.
struct FingerBones {
  engine::Ref<engine::Transform> proximal;
  engine::Ref<engine::Transform> middle;
  engine::Ref<engine::Transform> distal;
};

}  // namespace match
