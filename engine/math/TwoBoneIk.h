#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Where the middle joint and the tip of a two-bone chain (shoulder, elbow,
// hand) go so that the tip meets a target: the chain stays in the plane of
// root, target and pole, bending towards the pole. A target out of reach
// (beyond the stretched chain, or closer than the folded one) is met as near
// as the chain allows, along the line from the root to the target.
struct TwoBoneIk {
  struct Solution {
    Vector3 middle;  // the elbow
    Vector3 tip;     // the hand: the target when reached
    bool reached = false;
  };

  // Bone lengths below zero count as zero. A target on the root, or a pole on
  // the root-target line, still gives a valid chain: the bend then goes to a
  // fixed side perpendicular to the reach.
  static Solution Solve(Vector3 root, Vector3 target, Vector3 pole, float upperLength, float lowerLength);
};

}  // namespace engine
