#pragma once

#include "engine/math/Vector3.h"

namespace match {

// Local Euler angles (degrees) of the three bones of one finger.
struct FingerPose {
  engine::Vector3 proximal;
  engine::Vector3 middle;
  engine::Vector3 distal;
};

}  // namespace match
