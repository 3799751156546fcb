#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/slaps/SlapPlan.h"

namespace match {

// The points and turns of one slap around the slapped body at `origin`: the
// hand waits at `pre`, strikes from `hit` through to `follow`, turned
// `handPre` before the strike and `handPost` after it; a struck body turns to
// `bodyHit`. In the match layout the player sits at -z and the bot at +z.
struct SlapGeometry {
  engine::Vector3 pre;
  engine::Vector3 hit;
  engine::Vector3 follow;
  engine::Quaternion handPre;
  engine::Quaternion handPost;
  engine::Quaternion bodyHit;

  static SlapGeometry For(SlapPlan::Form form, engine::Vector3 origin);
};

}  // namespace match
