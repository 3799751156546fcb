#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Routine.h"

namespace engine {
class Transform;
}

namespace match {

class FinalCharacterMgr;
class Player;

// The five-hit slap on the final character, at one and a half speed: the
// hand rises over the character (0.7 s, the camera turning 30 degrees up),
// drops beside its head (0.15 s pause, 0.2 s), slaps forward and back five
// times (0.3 s each), the character plays its final animation, and the hand
// and the character return (0.2 s). The camera keeps its turned view.
class MegaSlap {
 public:
  static constexpr float kTimeScale = 1.5f;
  static constexpr float kRiseTime = 0.7f;
  static constexpr float kPause = 0.15f;
  static constexpr float kDropTime = 0.2f;
  static constexpr float kHitTime = 0.3f;
  static constexpr float kReturnTime = 0.2f;

  static engine::Routine Run(Player& slapper, FinalCharacterMgr& character, int slapLevel);
  // One hit: the hand from `from` to `to`, the face's reaction and particles
  // past a tenth of it, the sound and a touch of red past a third; the body
  // turns at once on a backhand, after the first third on a forward hit.
  static engine::Routine AnimateSlap(engine::Transform& hand, FinalCharacterMgr& character,
                                     engine::Vector3 from, engine::Vector3 to,
                                     engine::Quaternion fromRotation, engine::Quaternion toRotation,
                                     engine::Quaternion fromBody, engine::Quaternion toBody, bool isLeft);
};

}  // namespace match
