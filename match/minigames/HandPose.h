#pragma once

#include "match/minigames/FingerPose.h"

namespace match {

// A whole hand's posture: one pose per finger.
struct HandPose {
  FingerPose thumb;
  FingerPose index;
  FingerPose middle;
  FingerPose ring;
  FingerPose pinky;

  // A fist: every finger curled, the thumb over them.
  static HandPose Rock() {
    const FingerPose curled{{80, 0, 0}, {80, 0, 0}, {60, 0, 0}};
    return {{{30, 30, 0}, {30, 0, 0}, {20, 0, 0}}, curled, curled, curled, curled};
  }
  // Index and middle straight, ring and pinky curled under the thumb.
  static HandPose Scissors() {
    const FingerPose straight{};
    const FingerPose curled{{80, 0, 0}, {80, 0, 0}, {60, 0, 0}};
    return {{{20, 20, 0}, {20, 0, 0}, {15, 0, 0}}, straight, straight, curled, curled};
  }
};

}  // namespace match
